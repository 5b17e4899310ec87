#!/usr/bin/env bash
# Started where no display can be had, the program says so in one line and exits non-zero.
set -u
program=$1
fail=0
check() { # what, a word the line must hold, the command
    local what=$1 word=$2; shift 2
    local err status
    err=$("$@" 2>&1 >/dev/null)
    status=$?
    local lines
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -eq 0 ] || [ "$status" -ge 128 ] || [ "$lines" -ne 1 ] || ! grep -q "$word" <<<"$err"; then
        echo "FAIL $what: exit $status, stderr:"; printf '%s\n' "$err"; fail=1
    else
        echo "ok   $what: exit $status: $err"
    fi
}
check "no DISPLAY" display env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
check "unreachable DISPLAY" :4999 env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:4999 "$program"
# It says what failed, not a display that is fine.
check "unknown platform" '"nonsense"' env QT_QPA_PLATFORM=nonsense DISPLAY=:4999 "$program"
# Toolkit options on the command line are not the program's: they change nothing.
check "toolkit options ignored" display env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -platform offscreen
exit $fail
