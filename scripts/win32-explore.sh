#!/usr/bin/env bash
# The Win32 explorer under Wine, in shares that run side by side: the states within four
# events of a fresh window with Ctrl+C among the events (within three, nothing is evaluated
# yet and no copy changes the clipboard), and the two halves of the graph without it
# (banner-shown, banner-gone), whole, each cut in shares (Explorer::Share) over the CPUs
# and their records added up into the half's. Each share runs in a copy of the prefix on
# Wine's null graphics driver, pinned with its Wine server to one CPU of those this script
# may use: a trip to the server and back is then no trip between CPUs. Called by
# scripts/win32-test.sh with its prefix in the environment;
#   scripts/win32-explore.sh BUILD_DIR [DEPTH]     the halves within DEPTH events (7, by
#                                                  hand); -1, whole, unless given
# Writes BUILD_DIR/explorer-win32*.txt, which ./test.sh compares with the Qt records.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=$(cd "${1:?build directory}" && pwd) || exit 1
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
# As tests/forms/explorer_test.cpp has them for the records ./test.sh compares.
depth=${2:--1}

if [ "$depth" -lt 0 ]; then within=whole; else within=within$depth; fi
# name, half, depth, share, record. The whole banner-gone half takes a tenth more than
# banner-shown: it gets the odd CPU, and the near part goes last, on the CPU of the first
# banner-shown share (within seven events, on the CPU of banner-gone, which takes three
# quarters of banner-shown's time there).
shares=()
if [ "$depth" -lt 0 ]; then
    gone_parts=$(((${#cpu_list[@]} + 1) / 2))
    shown_parts=$((${#cpu_list[@]} - gone_parts))
    [ "$shown_parts" -ge 1 ] || shown_parts=1
    for ((k = 0; k < shown_parts; k++)); do
        shares+=("banner-shown-$k banner-shown -1 $k/$shown_parts explore-shares/banner-shown-$k.txt")
    done
    for ((k = 0; k < gone_parts; k++)); do
        shares+=("banner-gone-$k banner-gone -1 $k/$gone_parts explore-shares/banner-gone-$k.txt")
    done
else
    shares+=("banner-gone banner-gone $depth 0/1 explorer-win32-banner-gone-$within.txt")
    shares+=("banner-shown banner-shown $depth 0/1 explorer-win32-banner-shown-$within.txt")
fi
shares+=("near both 4 0/1 explorer-win32-within4.txt")

prefixes=()
pids=()
# shellcheck disable=SC2317 # the trap calls it
cleanup() {
    # The queues first, so that none starts its next share.
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for prefix in "${prefixes[@]}"; do WINEPREFIX=$prefix wineserver -k 2>/dev/null; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A prefix of its own for a share. Wine reads the system's files and never writes them in
# place, so the copies share them: sixteen whole copies would be nine gigabytes.
copy_prefix() {
    local entry
    mkdir "$2" "$2/drive_c" || return 1
    for entry in "$1"/* "$1"/.[!.]*; do
        [ -e "$entry" ] || [ -L "$entry" ] || continue
        [ "${entry##*/}" = drive_c ] || cp -a "$entry" "$2/" || return 1
    done
    for entry in "$1"/drive_c/*; do
        if [ "${entry##*/}" = windows ]; then
            cp -al "$entry" "$2/drive_c/" || return 1
        else
            cp -a "$entry" "$2/drive_c/" || return 1
        fi
    done
}

# One CPU's shares, one after the other.
run_queue() {
    local cpu=$1 share name half bound part record prefix rc
    shift
    rc=0
    for share in "$@"; do
        read -r name half bound part record <<<"$share"
        [ "$half" = both ] && half=
        prefix=$build/wineprefix-explore-$name
        echo "explore: $name (${half:-both halves}, share $part, within $bound events; -1: no bound) on CPU $cpu"
        # A share takes minutes; one that hangs must not hold the stage.
        WINEPREFIX=$prefix GLASGOW_EXPLORE_DEPTH=$bound GLASGOW_EXPLORE_HALF=$half \
            GLASGOW_EXPLORE_SHARE=$part GLASGOW_EXPLORE_RECORD=$build/$record taskset -c "$cpu" \
            timeout 3600 wine "$exe" >"$build/explore-$name.log" 2>&1 || rc=1
        WINEPREFIX=$prefix wineserver -k 2>/dev/null
    done
    return $rc
}

WINEPREFIX=$base wineserver -w
started=$SECONDS
rm -rf "$build"/wineprefix-explore-* "$build/explore-shares" && mkdir -p "$build/explore-shares" || exit 1
# Nothing the explorer reads is drawn: the null driver needs no display. Set once, in the
# prefix the shares' are copied from.
template=$build/wineprefix-explore-template
prefixes+=("$template")
copy_prefix "$base" "$template" || exit 1
WINEPREFIX=$template wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 ||
    exit 1
WINEPREFIX=$template wineserver -w
for share in "${shares[@]}"; do
    read -r name _ <<<"$share"
    prefix=$build/wineprefix-explore-$name
    prefixes+=("$prefix")
    copy_prefix "$template" "$prefix" || exit 1
    rm -f "$build/$(awk '{print $5}' <<<"$share")"
done
echo "explore: prefixes ready ($((SECONDS - started)) s); ${#cpu_list[@]} CPUs: ${cpu_list[*]}"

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
# A half's shares count each state and transition once: their lines add up to the half's.
if [ "$depth" -lt 0 ] && [ "$rc" -eq 0 ]; then
    for half in banner-gone banner-shown; do
        python3 scripts/explore-add-shares.py "$build"/explore-shares/"$half"-*.txt \
            >"$build/explorer-win32-$half-whole.txt" || rc=1
        echo "--- explore: $half, its shares added up"
        cat "$build/explorer-win32-$half-whole.txt"
    done
fi
echo "explore: $((SECONDS - started)) s in all"
[ "$rc" -eq 0 ] || echo "explore: FAIL (see above)"
exit $rc
