#!/usr/bin/env bash
# The display server goes while the program runs: one line and exit 1, as any Qt
# program ends then, never a signal.
set -u
program=$1
. "$(dirname "$0")/../../scripts/xvfb.sh"
log=$(mktemp)
trap 'kill $xvfb_pid 2>/dev/null; rm -f "$log"' EXIT
start_xvfb /dev/null || { echo "FAIL Xvfb did not start"; exit 1; }
xvfb=$xvfb_pid
DISPLAY=$display "$program" >"$log" 2>&1 &
app=$!
shown=0
for _ in $(seq 100); do
    if DISPLAY=$display xdotool search --onlyvisible --class glasgow >/dev/null 2>&1; then shown=1; break; fi
    sleep 0.1
done
[ "$shown" -eq 1 ] || { echo "FAIL the window never showed"; cat "$log"; kill $app; exit 1; }
kill -TERM $xvfb
wait $xvfb 2>/dev/null
status=0
wait $app || status=$?
if [ "$status" -eq 1 ]; then
    echo "ok   the display went; the program ended with 1: $(head -1 "$log")"
else
    echo "FAIL the display went; the program ended with $status (over 128: a signal)"
    cat "$log"
    exit 1
fi
