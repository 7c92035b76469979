#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs the build into a temporary prefix: exactly the expected files, and
# the desktop entry and AppStream metainfo pass their validators.
#   install_test.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C  # the order of the list below
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
expected="bin/stagecalc
share/applications/stagecalc.desktop
share/doc/stagecalc/NOTICE
share/doc/stagecalc/caption-font/LICENSE-Apache-2.0
share/doc/stagecalc/caption-font/README.md
share/doc/stagecalc/changelog.gz
share/doc/stagecalc/compound-data/LICENSE-chemicals.txt
share/doc/stagecalc/copyright
share/doc/stagecalc/nrtl-data/LICENSE-chemsep-Artistic-2.0.txt
share/icons/hicolor/scalable/apps/stagecalc.svg
share/man/man1/stagecalc.1.gz
share/metainfo/io.github.stagecalc.Stagecalc.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$actual" != "$expected" ]; then
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  echo "FAIL: installed files differ from the expected list" >&2
  exit 1
fi
[ -x "$prefix/bin/stagecalc" ] || { echo "FAIL: bin/stagecalc is not executable" >&2; exit 1; }
desktop-file-validate "$prefix/share/applications/stagecalc.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.stagecalc.Stagecalc.metainfo.xml"
echo "PASS: install tree and validators"
