#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Builds the Debian package and checks its control data and contents.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$out" && cpack --config "$build/CPackConfig.cmake" -G DEB >/dev/null)
deb=$(ls "$out"/stagecalc_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 qt6-qpa-plugins fonts-wqy-microhei; do
  grep -q "$needed" <<<"$depends" || { echo "FAIL: Depends lacks $needed" >&2; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = stagecalc ] || { echo "FAIL: package name" >&2; exit 1; }
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/stagecalc ./usr/share/applications/stagecalc.desktop \
  ./usr/share/icons/hicolor/scalable/apps/stagecalc.svg \
  ./usr/share/metainfo/io.github.stagecalc.Stagecalc.metainfo.xml \
  ./usr/share/doc/stagecalc/copyright ./usr/share/doc/stagecalc/changelog.gz \
  ./usr/share/doc/stagecalc/compound-data/LICENSE-chemicals.txt \
  ./usr/share/doc/stagecalc/nrtl-data/LICENSE-chemsep-Artistic-2.0.txt; do
  grep -q " $path\$" <<<"$contents" || { echo "FAIL: package lacks $path" >&2; exit 1; }
done

# The copyright file is machine-readable (DEP-5) and covers the font subset.
dpkg-deb -x "$deb" "$out/root"
copyright=$out/root/usr/share/doc/stagecalc/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  { echo "FAIL: copyright is not DEP-5" >&2; exit 1; }
grep -q '^Files: widgets/fonts/captions.ttf' "$copyright" && grep -q '^License: Apache-2.0' "$copyright" ||
  { echo "FAIL: copyright does not cover the program and the font" >&2; exit 1; }
# ... the compound library, whose MIT licence it carries in full ...
grep -q '^Files: calc/compound_table.cpp' "$copyright" && grep -q '^License: MIT$' "$copyright" &&
  grep -q '^ Permission is hereby granted, free of charge' "$copyright" ||
  { echo "FAIL: copyright does not cover the compound library" >&2; exit 1; }
# ... and the NRTL databank, whose Artistic License 2.0 it carries in full.
grep -q '^Files: calc/nrtl_table.cpp' "$copyright" && grep -q '^License: Artistic-2.0$' "$copyright" &&
  grep -q '^ (14) Disclaimer of Warranty' "$copyright" ||
  { echo "FAIL: copyright does not cover the NRTL databank" >&2; exit 1; }

# lintian: errors fail; warnings are printed.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if grep -q '^E:' <<<"$report"; then
  echo "FAIL: lintian reports errors" >&2
  exit 1
fi
echo "PASS: $(basename "$deb"), lintian without errors"
