#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a command under its own Xvfb. Tests run side by side, so each picks a
# display number at random and keeps it only if its own server holds it: Xvfb
# takes a number's lock atomically and exits when another server has it.
#   with_xvfb.sh COMMAND [ARGS...]
# XVFB_SCREEN sets the screen's size and depth (default 1024x768x24).
set -euo pipefail
server=
# The program's data folder (its recovery file) of this run alone: one a test
# left behind must not greet the next with a question.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME
trap 'kill $server 2>/dev/null || true; rm -rf "$XDG_DATA_HOME"' EXIT

for attempt in $(seq 20); do
  number=$((200 + RANDOM % 700))
  # -noreset: a server that resets as its last client leaves refuses the next one meanwhile.
  Xvfb ":$number" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 2>/dev/null &
  server=$!
  for _ in $(seq 50); do
    kill -0 "$server" 2>/dev/null || break
    xdpyinfo -display ":$number" >/dev/null 2>&1 && break
    sleep 0.1
  done
  # Still alive, hence the holder of the number, and answering.
  if kill -0 "$server" 2>/dev/null && xdpyinfo -display ":$number" >/dev/null 2>&1; then
    DISPLAY=:$number "$@"
    exit
  fi
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
done
echo "FAIL: no Xvfb after 20 display numbers" >&2
exit 1
