#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every ctest label it can on that build, then runs the program itself on a display
# of its own and ends it with Exit: no report may appear.
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-asan"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS=""
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Left out, each with its reason; every other label runs, a new one included.
declare -A left_out=(
    [explore]="the explorer's halves, whole and within seven events, and its route's tests, which plan over the whole graph: minutes natively and six times that here (within four events the explorer runs here, as offscreen)"
)
mapfile -t labels < <(ctest --test-dir "$build" --print-labels | sed -n 's/^  //p')
run=()
for label in "${labels[@]}"; do
    if [ -n "${left_out[$label]:-}" ]; then
        echo "sanitize: leaving out $label: ${left_out[$label]}"
    else
        run+=("$label")
    fi
done
[ ${#run[@]} -gt 0 ] || { echo "sanitize: no ctest label to run" >&2; exit 1; }
echo "sanitize: running ${run[*]}"
pattern=$(IFS='|'; echo "^(${run[*]})\$")
ctest --test-dir "$build" -L "$pattern" --output-on-failure -j "$(nproc)"

# The program from start to Exit, under a real display.
. scripts/xvfb.sh
log=$(mktemp)
cleanup() { [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null; rm -f "$log"; }
trap cleanup EXIT
start_xvfb /dev/null || { echo "sanitize: Xvfb did not start" >&2; exit 1; }

# Twice: on a desktop session's bus, with no suppression at all; and with no session bus,
# as on a fresh machine, where libdbus keeps one allocation of its own for good. LSan
# matches a suppression against any frame of a leak's stack, so it names libdbus alone:
# every handler of ours runs under Qt's frames, none under libdbus's.
run_program() { # what, then the command's prefix
    local what=$1 app status
    shift
    "$@" "$build/app/glasgow" 2>"$log" &
    app=$!
    # By class: xdotool's --name misses Cyrillic captions in some locales.
    timeout 60 xdotool search --sync --onlyvisible --class glasgow >/dev/null ||
        { cat "$log" >&2; echo "sanitize: the window never showed ($what)" >&2; exit 1; }
    sleep 0.5
    # Focus starts on the eye group; Tab passes About and reaches Exit.
    xdotool key Tab Tab space
    status=0
    wait "$app" || status=$?
    if [ "$status" -ne 0 ] || grep -qE 'Sanitizer|runtime error' "$log"; then
        cat "$log" >&2
        echo "sanitize: the program ended with code $status or a sanitizer report ($what)" >&2
        exit 1
    fi
    echo "sanitize: the program ran and exited cleanly under ASan, UBSan and LSan ($what)"
}
export DISPLAY=$display
run_program "on a session bus" dbus-run-session --
run_program "without a session bus" env -u DBUS_SESSION_BUS_ADDRESS \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-libdbus.supp:print_suppressions=0"
