#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command under its own Xvfb, on a display number the server picks
# itself (-displayfd), so that tests started side by side never race for one.
#   with_xvfb.sh COMMAND [ARGS...]
set -euo pipefail
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$number"' EXIT
for _ in $(seq 100); do
  [ -s "$number" ] && break
  sleep 0.1
done
[ -s "$number" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$number") "$@"
