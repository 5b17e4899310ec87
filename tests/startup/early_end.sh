#!/usr/bin/env bash
# Windows made and never run, left by a return from main or by exit(): a clean end.
set -u
# An early end leaves the windows and the toolkit to the process's end, by design: under
# the sanitizers what they hold is no leak to report here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail=0
for how in return exit; do
    err=$(QT_QPA_PLATFORM=offscreen "$1" "$how" 2>&1)
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL ended by $how: exit $status: $err"
        fail=1
    else
        echo "ok   ended by $how: exit 0"
    fi
done
exit $fail
