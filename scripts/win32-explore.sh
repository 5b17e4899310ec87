#!/usr/bin/env bash
# The Win32 explorer under Wine, in shares that run side by side: the states within four
# events of a fresh window with Ctrl+C among the events (within three, nothing is evaluated
# yet and no copy changes the clipboard), and the two halves of the graph
# without it (banner-shown, banner-gone) within DEPTH events (-1: the whole graph). Each
# share runs in a copy of the prefix on Wine's null graphics driver, pinned with its Wine
# server to one CPU of those this script may use: a trip to the server and back is then
# no trip between CPUs. Called by scripts/win32-test.sh with its prefix in the environment;
#   scripts/win32-explore.sh BUILD_DIR [DEPTH]     DEPTH 7 unless given
# Writes BUILD_DIR/explorer-win32*.txt, which ./test.sh compares with the Qt records.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=$(cd "${1:?build directory}" && pwd) || exit 1
# As tests/forms/explorer_test.cpp has it for the records ./test.sh compares.
depth=${2:-7}
exe=$build/tests/win32/win32_explorer_test.exe
base=${WINEPREFIX:?the prefix to copy}
[ -x "$exe" ] || {
    echo "explore: FAIL: no $exe"
    exit 1
}

# The CPUs this script may use, one a line.
cpus() {
    local part
    IFS=, read -ra parts <<<"$(taskset -pc $$ | sed 's/.*: //')"
    for part in "${parts[@]}"; do
        if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
    done
}
mapfile -t cpu_list < <(cpus)

if [ "$depth" -lt 0 ]; then within=whole; else within=within$depth; fi
# name, half, depth, record. On two CPUs the first and the third share one: within seven
# events banner-gone takes three quarters of banner-shown's time, the near part a tenth.
shares=(
    "banner-gone banner-gone $depth explorer-win32-banner-gone-$within.txt"
    "banner-shown banner-shown $depth explorer-win32-banner-shown-$within.txt"
    "near both 4 explorer-win32-within4.txt"
)

prefixes=()
# shellcheck disable=SC2317 # the trap calls it
cleanup() {
    for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix wineserver -k 2>/dev/null; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# One CPU's shares, one after the other.
run_queue() {
    local cpu=$1 share name half bound record prefix rc
    shift
    rc=0
    for share in "$@"; do
        read -r name half bound record <<<"$share"
        [ "$half" = both ] && half=
        prefix=$build/wineprefix-explore-$name
        echo "explore: $name (${half:-both halves}, within $bound events; -1: no bound) on CPU $cpu"
        # A share within bounds takes minutes; one that hangs must not hold the stage.
        WINEPREFIX=$prefix GLASGOW_EXPLORE_DEPTH=$bound GLASGOW_EXPLORE_HALF=$half \
            GLASGOW_EXPLORE_RECORD=$build/$record taskset -c "$cpu" \
            timeout "$([ "$bound" -lt 0 ] && echo 0 || echo 3600)" \
            wine "$exe" >"$build/explore-$name.log" 2>&1 || rc=1
        WINEPREFIX=$prefix wineserver -k 2>/dev/null
    done
    return $rc
}

WINEPREFIX=$base wineserver -w
started=$SECONDS
for share in "${shares[@]}"; do
    read -r name _ <<<"$share"
    prefix=$build/wineprefix-explore-$name
    prefixes+=("$prefix")
    rm -rf "$prefix" && cp -a "$base" "$prefix" || exit 1
    rm -f "$build/$(awk '{print $4}' <<<"$share")"
    # Nothing the explorer reads is drawn: the null driver needs no display.
    WINEPREFIX=$prefix wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
        exit 1
    WINEPREFIX=$prefix wineserver -w
done
echo "explore: prefixes ready ($((SECONDS - started)) s); ${#cpu_list[@]} CPUs: ${cpu_list[*]}"

pids=()
queues=${#cpu_list[@]}
[ "$queues" -gt ${#shares[@]} ] && queues=${#shares[@]}
for ((q = 0; q < queues; q++)); do
    queue=()
    for ((s = q; s < ${#shares[@]}; s += queues)); do queue+=("${shares[s]}"); done
    run_queue "${cpu_list[q]}" "${queue[@]}" &
    pids+=($!)
done
rc=0
for pid in "${pids[@]}"; do wait "$pid" || rc=1; done

for share in "${shares[@]}"; do
    read -r name _ <<<"$share"
    echo "--- explore: $name"
    grep -a -v '^\[' "$build/explore-$name.log" | grep -a -v '^$' | grep -a -v '^Note: Google Test'
done
echo "explore: $((SECONDS - started)) s in all"
[ "$rc" -eq 0 ] || echo "explore: FAIL (see above)"
exit $rc
