#!/usr/bin/env bash
# Fails one allocation at a time (the Nth malloc or operator new of the whole process, for
# a range of N) in the program's windows running the typical assessment offscreen, and
# sorts how each run ended. The only endings allowed: the assessment done and exit 0; a
# handler's failure shown in the error box, the loop going on to Exit, exit 0; one line
# and exit 1; an abort naming std::bad_alloc; a signal inside a library that dies on a
# failed allocation by itself (GLib, fontconfig, libdbus, FreeType, and Qt's own code
# that uses a null it was given), named by the library. Never a hang, a signal in the
# program's own code, or a silent wrong window.
#   RUNS (600) allocation numbers are tried, the first ones one by one, the rest spread
#   over the whole run; BUILD_DIR (build) is where the program is built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
runs=${RUNS:-600}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLASGOW_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --target fault_assessment alloc_fail >/dev/null

export FAULT_PROGRAM=$PWD/$build/tests/fault/fault_assessment
export FAULT_SHIM=$PWD/$build/tests/fault/liballoc_fail.so
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY
# Each run gets its own session-less, display-less world; libdbus is not asked for a bus.
export DBUS_SESSION_BUS_ADDRESS=disabled:
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export FAULT_WORK=$work

total=$(LD_PRELOAD=$FAULT_SHIM "$FAULT_PROGRAM" 2>&1 >/dev/null |
    sed -n 's/^alloc_fail: \([0-9]*\) allocations$/\1/p')
[ -n "$total" ] || { echo "fault: the program did not run under the shim" >&2; exit 1; }

# One run: "N<TAB>ending<TAB>what it said".
one() {
    local n=$1 out=$FAULT_WORK/$1.out err=$FAULT_WORK/$1.err status=0 ours line
    GLASGOW_FAIL_AT=$n LD_PRELOAD=$FAULT_SHIM timeout -k 5 20 "$FAULT_PROGRAM" >"$out" 2>"$err" ||
        status=$?
    # Not the program's own lines: the offscreen platform's notice, fontconfig's
    # complaints as it carries on after a failed allocation.
    ours=$(grep -v -e 'This plugin does not support' -e '^Fontconfig ' "$err" || true)
    line=$(tail -n 1 <<<"$ours")
    local ending
    if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
        ending="FAIL hang"
    elif grep -q '^box outside a handler: ' "$out"; then
        ending="FAIL an error box on top of the toolkit's failed loop"
    elif [ "$status" -eq 0 ] && grep -q '^box: ' "$out"; then
        ending="error box, the loop went on, exit 0"; line=$(grep -m1 '^box: ' "$out")
    elif [ "$status" -eq 0 ] && grep -qx 'assessment done' "$out" && [ -z "$ours" ]; then
        ending="assessment done, exit 0"
    elif [ "$status" -eq 1 ] && [ "$(grep -c . <<<"$ours")" -eq 1 ] &&
        [[ $line == fault_assessment:* ]]; then
        ending="one line, exit 1"
    elif [ "$status" -eq 134 ] && grep -q 'std::bad_alloc' "$err"; then
        ending="abort naming std::bad_alloc"
    elif [ "$status" -gt 128 ] &&
        lib=$(grep -o -m1 -E 'alloc_fail: signal [0-9]+ in .*/(libglib|libgobject|libfontconfig|libdbus|libfreetype|libharfbuzz|libQt6|libqoffscreen)[^ /]*' "$err"); then
        ending="signal $((status - 128)) in ${lib##*/}"
    else
        ending="FAIL exit $status"; line=$(tr '\n' '|' <"$err" | cut -c1-300)
    fi
    printf '%s\t%s\t%s\n' "$n" "$ending" "$line"
    rm -f "$out" "$err"
}
export -f one

# The first hundreds one by one (the libraries' and the toolkit's start), then the rest
# at even steps to the last allocation of the run.
dense=$((runs / 3))
{
    seq 1 "$dense"
    awk -v from="$dense" -v to="$total" -v n="$((runs - dense))" \
        'BEGIN { for (i = 1; i <= n; i++) printf "%d\n", from + int(i * (to - from) / n) }'
} | sort -nu | xargs -P "$(nproc)" -I{} bash -c 'one {} 2>/dev/null' >"$work/results"

echo "fault: one failed allocation in each of $(wc -l <"$work/results") runs, out of $total in a whole run:"
cut -f2 "$work/results" | sort | uniq -c | sort -rn | sed 's/^/  /'
echo "fault: the one lines said:"
awk -F'\t' '$2 == "one line, exit 1" { print $3 }' "$work/results" | sort | uniq -c | sort -rn |
    head -n 8 | sed 's/^/  /'
if grep -q $'\tFAIL' "$work/results"; then
    echo "fault: runs that ended otherwise (allocation number, ending, what was said):"
    grep $'\tFAIL' "$work/results" | sort -n | head -20
    exit 1
fi
# The start's own faults, one row each (hostile environments, limits, displays that never
# answer or hang up): tests/startup/start_failures.sh holds the table.
cmake --build "$build" --target glasgow >/dev/null
starts=0
tests/startup/start_failures.sh "$build/app/glasgow" >"$work/starts" 2>&1 || starts=$?
echo "fault: the start's own faults:"
sed 's/^/  /' "$work/starts"
[ "$starts" -eq 0 ] || exit 1
echo "fault: every run ended one of the allowed ways"
