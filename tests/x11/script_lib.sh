# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that drive the real program: a failure that ends the
# script, and a bounded wait.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# wait_for COMMAND...: runs COMMAND every 0.1 s, its output dropped, until it
# succeeds or WAIT_SECONDS (10 unless set) have passed.
wait_for() {
  local tries=$((${WAIT_SECONDS:-10} * 10))
  for _ in $(seq "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
