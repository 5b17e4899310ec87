#!/usr/bin/env bash
# The window's first picture is its only one until the user does something: the watcher counts
# the pictures the X server receives for it, from its map until it has been idle a while.
set -u
watch=$1 program=$2 rounds=${3:-5}
. "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
trap 'kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb /dev/null || { echo "FAIL Xvfb did not start"; exit 1; }
mkdir -m 700 "$work/runtime"
failed=0
for i in $(seq "$rounds"); do
    line=$(env -i "PATH=$PATH" "HOME=$HOME" "LANG=${LANG:-C.UTF-8}" "DISPLAY=$display" \
        "XDG_RUNTIME_DIR=$work/runtime" "DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus" \
        "$watch" --settle 500 "$program") || { echo "FAIL the watcher: $line"; exit 1; }
    frames=$(echo "$line" | awk '{ print $6 }')
    if [ "$frames" = 1 ]; then
        echo "ok   round $i: one picture"
    else
        echo "FAIL round $i: $frames pictures before the window was idle"
        failed=1
    fi
done
exit $failed
