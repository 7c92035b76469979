#!/usr/bin/env bash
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
  ./usr/share/metainfo/io.github.stagecalc.Stagecalc.metainfo.xml; do
  grep -q " $path\$" <<<"$contents" || { echo "FAIL: package lacks $path" >&2; exit 1; }
done
echo "PASS: $(basename "$deb")"
