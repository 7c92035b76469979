#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs one Windows test suite under Wine and judges it by the results file it
# writes, not by what reaches standard output:
#   run_suite.sh gtest|qtest SUITE.exe
# Needs WINEPREFIX (a prefix made by scripts/package-windows, whose wineserver
# is already running) and WINEPATH (where the Qt and MinGW DLLs are). A Qt Test
# suite gets a Wine desktop of its own on its own Xvfb, as windows need one.
set -euo pipefail
kind=$1 exe=$2
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:?run it through scripts/package-windows, which makes the Wine prefix}"
if [ "$kind" = qtest ] && [ -z "${STAGECALC_OWN_XVFB:-}" ]; then
  STAGECALC_OWN_XVFB=1 exec "$here/../x11/with_xvfb.sh" "$0" "$@"
fi
results=${exe%.exe}.results
rm -f "$results" "$results.log"
status=0
case "$kind" in
  gtest)
    wine "$exe" "--gtest_output=xml:Z:$results" </dev/null >"$results.log" 2>&1 || status=$?
    # <testsuites tests="N" failures="F" disabled="D" errors="E" ...>
    summary=$(grep -o -m1 '<testsuites [^>]*' "$results" 2>/dev/null || true)
    count() {
      local n
      n=$(sed -n "s/.* $1=\"\\([0-9]*\\)\".*/\\1/p" <<<"$summary")
      echo "${n:-0}"
    }
    total=$(count tests) failed=$(($(count failures) + $(count errors)))
    ;;
  qtest)
    # "wine explorer" returns before its desktop's program has ended: wait for the
    # closing line of the results file.
    wine explorer "/desktop=$(basename "$exe" .exe),1024x768" "$exe" -o "Z:$results,txt" \
      </dev/null >"$results.log" 2>&1 || status=$?
    for _ in $(seq 600); do
      grep -q '^Totals:' "$results" 2>/dev/null && break
      sleep 0.1
    done
    # Totals: 12 passed, 0 failed, 0 skipped, 0 blacklisted, 2345ms
    summary=$(grep -m1 '^Totals:' "$results" 2>/dev/null || true)
    total=$(sed -n 's/^Totals: \([0-9]*\) passed, \([0-9]*\) failed.*/\1+\2/p' <<<"$summary")
    total=$((${total:-0})) failed=$(sed -n 's/.* \([0-9]*\) failed.*/\1/p' <<<"$summary")
    ;;
  *)
    echo "usage: $0 gtest|qtest SUITE.exe" >&2
    exit 2
    ;;
esac

if [ -f "$results" ]; then
  cat "$results"
else
  echo "no results file; Wine said:"
  cat "$results.log"
fi
if [ -z "$summary" ] || [ "${total:-0}" -eq 0 ] || [ "${failed:-1}" -ne 0 ] || [ "$status" -ne 0 ]; then
  echo "FAIL: $(basename "$exe") under Wine: ${summary:-no results} (status $status)" >&2
  exit 1
fi
echo "PASS: $(basename "$exe") under Wine: $total tests, none failed"
