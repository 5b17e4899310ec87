#!/usr/bin/env bash
# Start-up benchmark: glasgow against the toolkit's floor, an empty Qt window of the same size,
# and against that window with one line of text in it; all on an Xvfb display of its own.
# The watcher times each program's first top-level window from outside (MapNotify, then the
# first Damage: its first drawing) and reads its peak resident memory (VmHWM) once it shows.
# The ratios come as the ratio of the medians and as the median of each round's own ratio,
# the latter with the range it lies in at 95 % confidence, since rounds spread widely; the
# frames are the pictures each window received until it was idle.
# Two frozen font sets, each given to every program through FONTCONFIG_FILE with a cache of its
# own built beforehand: the machine's fonts under its configuration, and the same with a
# desktop's worth more, fonts-noto-core unpacked (not installed) into the build folder.
#   bench/run.sh                 RUNS (20) runs of each, interleaved; BUILD_DIR (build);
#                                FONT_SETS (machine desktop)
#   bench/run.sh --instructions  instead, each program's instructions up to its first picture
#                                under valgrind's callgrind, its main thread and all threads
#   bench/run.sh --win32         instead, glasgow.exe under Wine against a plain Win32 program
#                                with the same controls and against one window drawing its
#                                texts: RUNS (21) rounds; WIN32_BUILD_DIR (build-win32); CPUS
#                                (the last three it may run on: the X server and the watcher,
#                                wineserver and Wine's own processes, the program)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-20}
instructions=0
win32=0
case "${1:-}" in
--instructions)
    instructions=1
    command -v valgrind >/dev/null || { echo "--instructions needs valgrind (apt-get install valgrind)" >&2; exit 2; }
    ;;
--win32)
    win32=1
    runs=${RUNS:-21}
    ;;
esac
build=${BUILD_DIR:-build}

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
if [ "$win32" = 1 ]; then
    cmake --build "$build" --target glasgow_bench_watch >/dev/null
else
    cmake --build "$build" --target glasgow glasgow_bench_floor glasgow_bench_watch glasgow_bench_about \
        >/dev/null
fi
watch=$build/bench/glasgow_bench_watch
glasgow=$build/app/glasgow
floor=$build/bench/glasgow_bench_floor

work=$(mktemp -d)
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. scripts/xvfb.sh
start_xvfb "$work/xvfb.log" || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
xvfb=$xvfb_pid

# The same environment for all: this display, nothing from the caller's session. No session
# bus either: given none, libdbus would autolaunch a bus daemon on the display.
mkdir -m 700 "$work/runtime"
environment=(env -i "PATH=$PATH" "HOME=$HOME" "LANG=${LANG:-C.UTF-8}" "DISPLAY=$display"
             "XDG_RUNTIME_DIR=$work/runtime" "DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus")
measure() { "${environment[@]}" "FONTCONFIG_FILE=$fontconfig" "$watch" "$@"; }

# The font sets: a configuration each that takes the system's own (its rules and font folders),
# with a cache folder of the bench's; the desktop's adds a folder of unpacked fonts.
fonts=$(realpath "$build")/bench-fonts
mkdir -p "$fonts/cache"
font_set() { # NAME [FOLDER]: writes its configuration, prints its file
    local conf=$fonts/$1.conf
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo "<fontconfig><include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>"
        [ -n "${2:-}" ] && echo "<dir>$2</dir>"
        echo "<cachedir>$fonts/cache</cachedir></fontconfig>"
    } >"$conf"
    FONTCONFIG_FILE=$conf fc-cache >/dev/null 2>&1 || true
    echo "$conf"
}
desktop_fonts() { # unpacks fonts-noto-core once; fails where apt cannot fetch it
    local dir=$fonts/noto
    if [ ! -d "$dir/usr/share/fonts" ]; then
        rm -rf "$dir" && mkdir -p "$dir" || return 1
        (cd "$dir" && apt-get download fonts-noto-core >/dev/null 2>&1) || return 1
        dpkg-deb -x "$dir"/fonts-noto-core_*.deb "$dir" && rm -f "$dir"/*.deb || return 1
    fi
    echo "$dir/usr/share/fonts"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# The ranks that hold the median between them with 95 % confidence, whatever the rounds'
# spread: how far another run's median of the same rounds' ratios may fairly land.
bounds() {
    sort -g | awk '{ v[NR] = $1 } END {
        d = 0.98 * sqrt(NR); lo = int(NR / 2 - d); hi = int(NR / 2 + 1 + d + 0.999)
        if (lo < 1) lo = 1
        if (hi > NR) hi = NR
        printf "x%.3f-x%.3f", v[lo], v[hi] }'
}
col() { awk -v c="$1" '{ print $c }' "$results" | median; }
# Each round's glasgow drawn time over a floor's (column 9: empty, 15: one line).
ratios() { awk -v c="$1" '{ print $3 / $c }' "$results"; }

bench_set() { # NAME: the rounds under that font set, and their medians and ratios
    echo
    # A first run of each warms the caches and does not count; glasgow's gives the window size.
    size=$(measure "$glasgow" | awk '{ print $5 }')
    programs=("$glasgow" "$floor --size $size" "$floor --size $size --text")
    # Each entry is a command line with its arguments: split on purpose.
    # shellcheck disable=SC2086
    for p in "${programs[@]:1}"; do measure $p >/dev/null; done

    local count
    count=$("${environment[@]}" "FONTCONFIG_FILE=$fontconfig" fc-list 2>/dev/null | wc -l)
    echo "Font set \"$1\": $count fonts. Xvfb $display, window $size, $runs runs of each," \
        "interleaved; times in ms from exec; fr: pictures until idle"
    echo "        glasgow                 floor (empty)           floor (one line)        glasgow/floor"
    echo "run   mapped drawn   MiB fr   mapped drawn   MiB fr   mapped drawn   MiB fr   drawn ×   MiB +"
    results=$work/results-$1
    for i in $(seq "$runs"); do
        # Each goes first, second and third in turn, so none always follows another.
        declare -A line=()
        for k in 0 1 2; do
            j=$(((i + k) % 3))
            # shellcheck disable=SC2086
            line[$j]=$(measure ${programs[$j]} | cut -d' ' -f1-6)
        done
        echo "$i ${line[0]} ${line[1]} ${line[2]}" | tee -a "$results" | awk '{
            printf "%3d  %6.1f %6.1f %5.1f %2d  %6.1f %6.1f %5.1f %2d  %6.1f %6.1f %5.1f %2d  %6.3f %+5.1f\n",
                $1, $2, $3, $4 / 1024, $7, $8, $9, $10 / 1024, $13, $14, $15, $16 / 1024, $19,
                $3 / $9, ($4 - $10) / 1024 }'
        unset line
    done

    local ratio ratio_text ratio_bounds ratio_text_bounds
    ratio=$(ratios 9 | median)
    ratio_text=$(ratios 15 | median)
    ratio_bounds=$(ratios 9 | bounds)
    ratio_text_bounds=$(ratios 15 | bounds)
    awk -v r="$ratio" -v rt="$ratio_text" -v rb="$ratio_bounds" -v rtb="$ratio_text_bounds" \
        -v g="$(col 2) $(col 3) $(col 5) $(col 4)" -v f="$(col 8) $(col 9) $(col 11) $(col 10)" \
        -v t="$(col 14) $(col 15) $(col 17) $(col 16)" -v set="$1" -v n="$count" 'BEGIN {
        split(g, G); split(f, F); split(t, T)
        print "median              mapped  drawn  on CPU   VmHWM"
        printf "glasgow             %6.1f %6.1f %7.1f %6.1f MiB\n", G[1], G[2], G[3], G[4] / 1024
        printf "floor (empty)       %6.1f %6.1f %7.1f %6.1f MiB\n", F[1], F[2], F[3], F[4] / 1024
        printf "floor (one line)    %6.1f %6.1f %7.1f %6.1f MiB\n", T[1], T[2], T[3], T[4] / 1024
        printf "%s, %d fonts: glasgow / floor (empty):    drawn x%.3f (median of the runs x%.3f, %s at 95 %% confidence), memory x%.3f, %+.1f MiB\n",
            set, n, G[2] / F[2], r, rb, G[4] / F[4], (G[4] - F[4]) / 1024
        printf "%s, %d fonts: glasgow / floor (one line): drawn x%.3f (median of the runs x%.3f, %s at 95 %% confidence), memory x%.3f, %+.1f MiB\n",
            set, n, G[2] / T[2], rt, rtb, G[4] / T[4], (G[4] - T[4]) / 1024
    }'
    awk -v set="$1" '{ g[$7]++; f[$13]++; t[$19]++ }
        function show(name, a,   k, s) { s = ""; for (k in a) s = s sprintf(" %d in %d rounds,", k, a[k]); printf "  %s%s", name, s }
        END { printf "%s: pictures until idle:", set; show("glasgow", g); show("floor (empty)", f); show("floor (one line)", t); print "" }' "$results"
}

# Instructions do not scatter as times do: callgrind counts them up to the first drawing request
# into a window (the first MIT-SHM PutImage), once with each thread apart and once all together.
bench_instructions() { # NAME
    local count p out main all
    size=$(measure "$glasgow" | awk '{ print $5 }')
    count=$("${environment[@]}" "FONTCONFIG_FILE=$fontconfig" fc-list 2>/dev/null | wc -l)
    echo "Font set \"$1\": $count fonts; instructions to the first picture, in millions"
    for p in "$glasgow" "$floor --size $size --text" "$floor --size $size"; do
        out=$work/callgrind-$1
        rm -rf "$out" && mkdir -p "$out"
        for threads in yes no; do
            # shellcheck disable=SC2086
            "${environment[@]}" "FONTCONFIG_FILE=$fontconfig" timeout -s TERM 60 valgrind \
                --tool=callgrind --dump-before=xcb_shm_put_image --separate-threads=$threads \
                --callgrind-out-file="$out/$threads" $p >/dev/null 2>&1 || true
        done
        main=$(awk '/^summary:/ { print $2 }' "$out/yes.1-01")
        all=$(awk '/^summary:/ { print $2 }' "$out/no.1")
        awk -v p="${p##*/}" -v m="$main" -v a="$all" \
            'BEGIN { printf "  %-42s main thread %6.1f   all threads %6.1f\n", p, m / 1e6, a / 1e6 }'
    done
}

if [ "$win32" = 1 ]; then
    . bench/win32.sh
    exit 0
fi

for name in ${FONT_SETS:-machine desktop}; do
    case $name in
    machine) fontconfig=$(font_set machine) ;;
    desktop)
        if ! folder=$(desktop_fonts); then
            echo
            echo "Font set \"desktop\": fonts-noto-core could not be fetched (apt-get download); left out"
            continue
        fi
        fontconfig=$(font_set desktop "$folder")
        ;;
    *) echo "unknown font set $name (machine, desktop)" >&2; exit 2 ;;
    esac
    if [ "$instructions" = 1 ]; then bench_instructions "$name"; else bench_set "$name"; fi
done
[ "$instructions" = 1 ] && exit 0

# The About window is made on its first Show: how long that Show takes to its first frame,
# under the machine's fonts.
fontconfig=$(font_set machine)
about=$(for i in $(seq "$runs"); do "${environment[@]}" "FONTCONFIG_FILE=$fontconfig" "$build/bench/glasgow_bench_about"; done | median)
echo "About's first Show to its first frame, inside the program: median ${about} ms of $runs runs"
