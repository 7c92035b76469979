#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Cross-builds Qt's qtbase for 64-bit Windows from Debian's source package and
# installs it into PREFIX:   build-qt.sh PREFIX
# scripts/package-windows keys its cache on a hash of this file and the
# toolchain file, so any change here builds Qt anew.
set -euo pipefail
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$prefix.work
rm -rf "$work" "$prefix"
mkdir -p "$work"
cd "$work"

# Debian's qtbase source, with Debian's patches applied (dpkg-source).
apt-get source qt6-base >source.log 2>&1 || { cat source.log >&2; exit 1; }
source_dir=$(find . -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

# Only what the program and its tests use is built. Each option says why.
options=(
  # The host's Qt (Debian's qt6-base-dev-tools) runs moc, rcc and uic; Debian
  # keeps its CMake files under the multiarch directory, not PREFIX/lib/cmake.
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  # Debian's source tarball leaves out what its licences do not let it ship:
  # the Windows tablet headers (wintab) and SQLite.
  -DFEATURE_tabletevent=OFF
  -DFEATURE_sql=OFF
  # Debian's cross patch builds the Android deployment tool when cross-compiling.
  -DFEATURE_androiddeployqt=OFF
  # Modules and bundled libraries the program does not load: a shorter build.
  -DFEATURE_network=OFF
  -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF
  -DFEATURE_printsupport=OFF
  # Qt's configure's -no-opengl: FEATURE_opengl=OFF alone leaves dynamic OpenGL
  # on, and the Windows platform plugin then fails to compile.
  -DINPUT_opengl=no
  -DFEATURE_freetype=OFF
  -DFEATURE_jpeg=OFF
)
cmake -G Ninja -S "$source_dir" -B build -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >configure.log 2>&1 ||
  { tail -n 50 configure.log >&2; exit 1; }
cmake --build build --parallel "$(nproc)"
cmake --install build >/dev/null
cd /
rm -rf "$work"
