#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The layers as the tree shows them: calc/ (standard C++) ← presentation/ (no
# Qt) ← widgets/ ← app/. A lower layer includes nothing of a higher one.
#   layering_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
offending() {  # folder, pattern, what is refused
  local found
  found=$(grep -nE "^\s*#\s*include\s*[<\"]($2)" "$1"/*.h "$1"/*.cpp || true)
  if [ -n "$found" ]; then
    echo "FAIL: $1/ includes $3:" >&2
    echo "$found" >&2
    status=1
  fi
}
offending calc 'Q[A-Za-z]*[>"/]|Qt|presentation/|widgets/|app/' "Qt or a higher layer"
offending presentation 'Q[A-Za-z]*[>"/]|Qt|widgets/|app/' "Qt or a higher layer"
offending widgets 'app/' "the application"
[ "$status" -eq 0 ] && echo "PASS: calc ← presentation ← widgets ← app"
exit "$status"
