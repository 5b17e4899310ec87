#!/usr/bin/env bash
# A start that cannot finish ends with one line saying what failed and exit 1, never a
# hang, a signal or a silent end; a start that can leaves nothing behind. One row a case:
# what, the exit code, words the one line must hold, the command ($P is the program).
set -u
program=$1
. "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
listeners=()
trap 'kill "$xvfb_pid" "${listeners[@]}" 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb /dev/null || { echo "FAIL Xvfb did not start"; exit 1; }
mkdir -m 700 "$work/run" "$work/tmp"
# A display that accepts and never answers, and a compositor that hangs up at once.
listen() { # socket path, "keep" or "close"
    python3 -c '
import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind(sys.argv[1].replace("@", "\0", 1))
s.listen(8)
kept = []
while True:
    c, _ = s.accept()
    c.close() if sys.argv[2] == "close" else kept.append(c)' "$1" "$2" &
    listeners+=($!)
}
for _ in $(seq 50); do
    silent=$((RANDOM % 20000 + 40000))
    [ -e "/tmp/.X11-unix/X$silent" ] || break
done
listen "@/tmp/.X11-unix/X$silent" keep
listen "$work/run/hangs-up" close
sleep 0.3
# An X server of its own, ended the given seconds into the program's start (rows run it).
# shellcheck disable=SC2317
display_ends_after() {
    start_xvfb /dev/null || exit 1
    DISPLAY=$display $P &
    local app=$!
    sleep "$1"
    kill -TERM "$xvfb_pid"
    wait "$xvfb_pid"
    wait "$app"
}
export -f start_xvfb display_ends_after
export P=$program DISPLAY=$display TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/run
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

ROWS=(
    "scale factor 0|1|QT_SCALE_FACTOR=0 is no usable scale factor|QT_SCALE_FACTOR=0 \$P"
    "scale factor nan|1|QT_SCALE_FACTOR=nan is no usable|QT_SCALE_FACTOR=nan \$P"
    "scale factor inf|1|QT_SCALE_FACTOR=inf is no usable|QT_SCALE_FACTOR=inf \$P"
    "scale factor 1e9|1|QT_SCALE_FACTOR=1e9 is no usable|QT_SCALE_FACTOR=1e9 \$P"
    "scale factor 1e-9|1|QT_SCALE_FACTOR=1e-9 is no usable|QT_SCALE_FACTOR=1e-9 \$P"
    "scale factor -1|1|QT_SCALE_FACTOR=-1 is no usable|QT_SCALE_FACTOR=-1 \$P"
    "a screen's scale factor 0|1|QT_SCREEN_SCALE_FACTORS=1;0 is no usable|QT_SCREEN_SCALE_FACTORS='1;0' \$P"
    "a display that never answers|1|the X display :$silent did not answer within 20 s|DISPLAY=:$silent \$P"
    "an X server ended 10 ms into the start|1|the X display :|display_ends_after 0.01"
    "an X server ended 15 ms into the start|1|the X display :|display_ends_after 0.015"
    "a compositor that hangs up|1|the Wayland compositor hangs-up closed the connection|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=hangs-up \$P"
    "a platform of Vulkan surfaces only|1|\"vkkhrdisplay\" cannot show the program's windows|QT_QPA_PLATFORM=vkkhrdisplay \$P"
    "seven open files|1|the open files are limited to 7|bash -c 'ulimit -n 7; exec \$P'"
    "six open files: no missing-font line|1|the open files are limited to 6|bash -c 'ulimit -n 6; exec \$P'"
    "a platform with no fonts|1|\"minimal\" offers the program none of the installed fonts|QT_QPA_PLATFORM=minimal \$P"
    "text below a pixel|1|at 1 dpi (QT_FONT_DPI) the text would be less than a pixel high|QT_FONT_DPI=1 \$P"
    "a stack of 64 KB|1|the stack is limited to 64 KB|bash -c 'ulimit -s 64; exec \$P'"
    "100 MB of address space|1|the address space is limited to|bash -c 'ulimit -v 100000; exec \$P'"
    "fatal warnings|134|made fatal by QT_FATAL_WARNINGS|env -u XDG_RUNTIME_DIR QT_FATAL_WARNINGS=1 \$P"
)
# Under the sanitizers their runtime needs descriptors, memory and stack of its own.
sanitized=0
ldd "$program" | grep -q libasan && sanitized=1

fail=0
for row in "${ROWS[@]}"; do
    IFS='|' read -r what code words command <<<"$row"
    if [ "$sanitized" = 1 ] && [[ $command == *ulimit* ]]; then
        echo "skip $what: a sanitizer build"
        continue
    fi
    err=$(timeout -k 5 60 bash -c "$command" 2>&1 >/dev/null)
    status=$?
    lines=$(printf '%s\n' "$err" | grep -c .)
    if [ "$status" -ne "$code" ] || [ "$lines" -ne 1 ] || ! grep -qF -- "$words" <<<"$err"; then
        echo "FAIL $what: exit $status (124: it hung), stderr:"; printf '%s\n' "$err"; fail=1
    else
        echo "ok   $what: exit $status: $err"
    fi
done

# Nothing left behind: with no runtime folder named, Qt's own in the temporary folder goes
# at the end (here the end a signal brings); with no session bus named, none is started.
env -u XDG_RUNTIME_DIR -u DBUS_SESSION_BUS_ADDRESS timeout -s TERM 3 "$program" 2>/dev/null
left=$(ls -A "$work/tmp")
if [ -n "$left" ]; then
    echo "FAIL left in the temporary folder: $left"; fail=1
else
    echo "ok   no runtime folder left in the temporary folder"
fi
exit $fail
