#!/usr/bin/env bash
# A design that cannot be read at start-up: one line naming it and its line, exit 1.
set -u
# An early end leaves the windows and the toolkit to the process's end, by design: under
# the sanitizers what they hold is no leak to report here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
err=$(QT_QPA_PLATFORM=offscreen "$1" 2>&1 >/dev/null)
status=$?
expected='bad_design: TBADFORM (TBADFORM.dfm), line 3: unknown property "Colour" of TBadForm'
if [ "$status" -eq 1 ] && [ "$err" = "$expected" ]; then
    echo "ok: $err"
else
    echo "FAIL: exit $status, stderr: $err"
    exit 1
fi
