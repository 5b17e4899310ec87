# shellcheck shell=bash
# Sourced by the scripts that need a display of their own.
# start_xvfb LOG: starts Xvfb on a number it takes itself (-displayfd: free on this
# machine and in any chroot on it, whose abstract sockets are shared); sets xvfb_pid
# and display (":N"). Returns 1 when no server starts.
start_xvfb() {
    local log=$1 number
    number=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$number" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [ -s "$number" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    display=
    [ -s "$number" ] && display=:$(head -n1 "$number")
    rm -f "$number"
    [ -n "$display" ]
}
