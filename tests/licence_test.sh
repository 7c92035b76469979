#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Every source, script and CMake file of the project states its licence in
# its first lines (the bundled font keeps its own notice), and every licence of
# data in calc/data/ is credited and installed.
#   licence_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
missing=0
while IFS= read -r file; do
  if ! head -n 3 "$file" | grep -q 'SPDX-License-Identifier: Apache-2.0'; then
    echo "no SPDX-License-Identifier line: $file" >&2
    missing=1
  fi
done < <(find . -path ./build -prune -o -path ./.git -prune -o -path ./widgets/fonts -prune -o \
  -path ./fuzz/corpus -prune -o -type f \
  \( -name '*.cpp' -o -name '*.h' -o -name '*.py' -o -name '*.sh' -o -name CMakeLists.txt \
  -o -path './scripts/*' -o -path ./.ci/run \) -print | sort)
[ "$missing" -eq 0 ] || { echo "FAIL: files without a licence line" >&2; exit 1; }
[ -f LICENSE ] && grep -q 'Apache License' LICENSE && [ -f NOTICE ] ||
  { echo "FAIL: LICENSE or NOTICE missing" >&2; exit 1; }
# Each data licence travels with its data: named in NOTICE and in the Debian
# copyright file, installed by the Debian and by the Windows packaging.
for licence in calc/data/LICENSE-*; do
  name=$(basename "$licence")
  for file in NOTICE packaging/copyright packaging/CMakeLists.txt packaging/windows/CMakeLists.txt; do
    grep -q "$name" "$file" || { echo "FAIL: $file does not name $name" >&2; exit 1; }
  done
done
echo "PASS: every file states Apache-2.0; every data licence is credited and shipped"
