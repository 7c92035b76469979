#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The real program's command line, with no display at all: exit statuses, --help,
# --version, --print of a file the program's own writer saved, and --batch of
# 10,000 random rows (some bad on purpose) giving exactly 10,000 rows back.
#   cli_test.sh STAGECALC WRITE_DESIGN_FILE MAKE_BATCH_ROWS VERSION
set -euo pipefail
stagecalc=$1 write_design_file=$2 make_batch_rows=$3 version=$4

# No display, and Qt told to use X11: a QApplication made by mistake aborts.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run EXPECTED_STATUS ARGS...: runs the program, its output in $work/out and $work/err.
run() {
  local expected=$1 status=0
  shift
  "$stagecalc" "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
  [ "$status" -eq "$expected" ] || fail "stagecalc $* exited $status, not $expected: $(cat "$work/err")"
}
err_has() { grep -qF -- "$1" "$work/err" || fail "standard error lacks '$1': $(cat "$work/err")"; }
out_empty() { [ ! -s "$work/out" ] || fail "standard output not empty: $(head -c 200 "$work/out")"; }

run 0 --version
[ "$(cat "$work/out")" = "stagecalc $version" ] || fail "--version printed '$(cat "$work/out")'"
run 0 --help
for option in --print --batch --report --version; do
  grep -qF -- "$option" "$work/out" || fail "--help does not mention $option"
done

# Usage errors: 2, nothing on standard output, the fault named.
run 2 --frobnicate
out_empty
err_has '"--frobnicate"'
run 2 --print
err_has "--print needs a file"
run 2 --report a.stagecalc -o report.docx
err_has "report.docx"

# --print of a design saved under a comma locale: the report in C notation.
"$write_design_file" --comma alpha_w=2,11 alpha_f=2,3 q=1 light=benzene heavy=toluene \
  >"$work/design.stagecalc"
run 0 --print "$work/design.stagecalc"
python3 - "$work/out" <<'EOF' || fail "--print's JSON"
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
assert report["inputs"]["alpha_w"] == 2.11 and report["inputs"]["q"] == 1, report["inputs"]
assert all(isinstance(report["results"][k], float) for k in ("n_min", "n", "n_feed"))
assert report["findings"][0]["kind"] == "minimum_reflux_above_pinch", report["findings"]
assert report["pair"]["light"]["cas"] == "71-43-2", report["pair"]
assert report["pair"]["t_top_k"] < report["pair"]["t_bottom_k"]
EOF
# A design that does not calculate prints, says why and exits 1; a file that
# cannot be read prints nothing. Either way the message names the file.
"$write_design_file" alpha_w= >"$work/empty αw.stagecalc"
run 1 --print "$work/empty αw.stagecalc"
grep -qF '"results": null' "$work/out" || fail "no null results for a design that does not calculate"
err_has "$work/empty αw.stagecalc: "
err_has "αw is empty"
run 1 --print "$work/missing.stagecalc"
out_empty
err_has "$work/missing.stagecalc: "
err_has "no such file"
printf '{"format": ' >"$work/cut.stagecalc"
run 1 --print "$work/cut.stagecalc"
err_has "$work/cut.stagecalc: "

# --batch: every row back, a bad one as an error row, exit 1 for any.
python3 "$make_batch_rows" 10000 1 "$work/rows.csv" "$work/kinds.txt"
run 1 --batch "$work/rows.csv"
err_has "$work/rows.csv: "
err_has "rows were not calculated"
cp "$work/out" "$work/results.csv"
python3 - "$work/results.csv" "$work/kinds.txt" <<'EOF' || fail "--batch's rows"
import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline="", encoding="utf-8")))
kinds = open(sys.argv[2]).read().splitlines()
header, rows = rows[0], rows[1:]
assert header[-6:] == ["n_min", "n", "n_feed", "finding", "finding_text", "error"], header
assert len(rows) == 10000, f"{len(rows)} data rows"
for number, (row, kind) in enumerate(zip(rows, kinds), 1):
    assert len(row) == len(header), f"row {number}: {len(row)} cells"
    error, n = row[-1], row[header.index("n")]
    assert (error != "") == (kind != "good"), f"row {number} ({kind}): error {error!r}"
    assert (n != "") == (kind == "good"), f"row {number} ({kind}): n {n!r}"
EOF
# The same rows from standard input, and a tab-separated copy, give the same results.
status=0
"$stagecalc" --batch - <"$work/rows.csv" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "--batch - exited $status"
cmp -s "$work/out" "$work/results.csv" || fail "--batch - differs from --batch FILE"
python3 - "$work/rows.csv" "$work/rows.tsv" <<'EOF'
import csv, sys
rows = csv.reader(open(sys.argv[1], newline=""))
csv.writer(open(sys.argv[2], "w", newline=""), delimiter="\t", lineterminator="\r\n").writerows(rows)
EOF
run 1 --batch "$work/rows.tsv"
python3 - "$work/out" "$work/results.csv" <<'EOF' || fail "tab-separated --batch"
import csv, sys
tabs = list(csv.reader(open(sys.argv[1], newline=""), delimiter="\t"))
commas = list(csv.reader(open(sys.argv[2], newline="")))
assert tabs == commas, "the results differ"
assert open(sys.argv[1], "rb").read().count(b"\r\n") >= 10001, "CR LF not kept"
EOF
# Memory does not grow with the rows: 100,000 rows peak within 4 MiB of 1,000.
# (Not under AddressSanitizer, which keeps freed memory in quarantine.)
if ldd "$stagecalc" | grep -q libasan; then
  echo "skipped: --batch's memory, under AddressSanitizer"
else
python3 "$make_batch_rows" 1000 2 "$work/small.csv"
python3 "$make_batch_rows" 100000 2 "$work/large.csv"
python3 - "$stagecalc" "$work/small.csv" "$work/large.csv" <<'EOF' || fail "--batch's memory"
import os, subprocess, sys
def peak(csv):
    child = subprocess.Popen([sys.argv[1], "--batch", csv], stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(child.pid, 0)
    return usage.ru_maxrss  # KiB
small, large = peak(sys.argv[2]), peak(sys.argv[3])
assert large <= small + 4096, f"peak {small} KiB for 1,000 rows, {large} KiB for 100,000"
EOF
fi
# A header that names no input: 2, nothing written.
printf 'x_f,reflux\n0.4,1\n' >"$work/header.csv"
run 2 --batch "$work/header.csv"
out_empty
err_has "$work/header.csv: "
err_has '"reflux"'
run 1 --batch "$work/none.csv"
err_has "$work/none.csv: "

if [ "$failures" -gt 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "PASS: the command line without a display"
