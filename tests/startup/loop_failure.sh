#!/usr/bin/env bash
# A handler's exception is shown in the error box and the loop goes on; one that left
# the toolkit's own code (a paint) ends the program with one line and exit 1.
set -u
# The paint's end leaves the windows and the toolkit to the process's end, by design.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export QT_QPA_PLATFORM=offscreen
fail=0
# The offscreen platform's own notice is no line of the program's.
ours() { grep -v 'This plugin does not support' "$1"; }
err=$(mktemp)
trap 'rm -f "$err"' EXIT

out=$(timeout 20 "$1" handler 2>"$err")
status=$?
expected=$'box: loop_failure: the handler failed on purpose\nthe loop went on'
if [ "$status" -eq 0 ] && [ "$out" = "$expected" ] && [ -z "$(ours "$err")" ]; then
    echo "ok   a handler threw: the box showed it and the loop went on to Exit"
else
    echo "FAIL a handler threw: exit $status, stdout:"; printf '%s\n' "$out"; cat "$err"; fail=1
fi

timeout 20 "$1" paint >/dev/null 2>"$err"
status=$?
line='loop_failure: an error inside the toolkit'"'"'s own code: painting failed on purpose'
if [ "$status" -eq 1 ] && [ "$(ours "$err")" = "$line" ]; then
    echo "ok   a paint threw: exit 1: $line"
else
    echo "FAIL a paint threw: exit $status (124: it hung), stderr:"; cat "$err"; fail=1
fi
exit $fail
