#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The layers as the tree shows them: calc/ (standard C++) ← presentation/ (no
# Qt) ← widgets/ ← app/. A lower layer includes nothing of a higher one, and
# every text a user reads comes from presentation/: widgets/ and app/ hold no
# Chinese outside their comments.
#   layering_test.sh SOURCE_DIR            all of it
#   layering_test.sh SOURCE_DIR FILE...    only the texts of these files
set -euo pipefail
cd "$1"
shift
status=0

# The lines of the files that hold Han characters once comments are blanked
# (string and character literals kept whole, so "//" inside one is no comment).
chinese_outside_comments() {
  perl -CSD -ne '
    s{("(?:\\.|[^"\\])*")|(\x27(?:\\.|[^\x27\\])*\x27)|//.*$|/\*.*?\*/}{$1 // $2 // ""}ge;
    print "$ARGV:$.: $_" if /\p{Han}/;
    close ARGV if eof;' "$@"
}
texts_outside_presentation() {  # files...
  local found
  found=$(chinese_outside_comments "$@")
  if [ -n "$found" ]; then
    echo "FAIL: user-visible text outside presentation/:" >&2
    echo "$found" >&2
    status=1
  fi
}
if [ "$#" -gt 0 ]; then
  texts_outside_presentation "$@"
  [ "$status" -eq 0 ] && echo "PASS: no user-visible Chinese in $*"
  exit "$status"
fi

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
offending calc/column 'Q[A-Za-z]*[>"/]|Qt|presentation/|widgets/|app/' "Qt or a higher layer"
offending presentation 'Q[A-Za-z]*[>"/]|Qt|widgets/|app/' "Qt or a higher layer"
offending widgets 'app/' "the application"

checked=()
for file in widgets/*.h widgets/*.cpp app/*.h app/*.cpp; do
  [ -e "$file" ] && checked+=("$file")
done
texts_outside_presentation "${checked[@]}"
[ "$status" -eq 0 ] && echo "PASS: calc ← presentation ← widgets ← app; texts from presentation"
exit "$status"
