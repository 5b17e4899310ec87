#!/usr/bin/env bash
# Windows made and never run, left by a return from main or by exit(): a clean end.
set -u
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
