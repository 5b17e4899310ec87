# shellcheck shell=bash
# The Windows part of the start-up bench, sourced by `bench/run.sh --win32` with its Xvfb
# ($display, $xvfb), its work folder, its watcher and its median and bounds.
# glasgow.exe, stripped as the download ships it, runs under Wine 8 against two floors built
# by the same cross build with the same icon, manifest and version: bench/win32/plain.cpp,
# the main window's standard controls made by hand (the same styles, places, fonts and
# colours, drawn the same to the byte), and bench/win32/textout.cpp, one window drawing the
# same texts with TextOutW. One wineserver is kept warm for all rounds; the X server with
# the watcher, wineserver with Wine's own processes, and the program each have a CPU of
# their own. Times are from exec; "first" is the window's first picture, "complete" the
# last one before it stays idle 300 ms; CPU is the program's up to its first picture and
# wineserver's over the same span.
# shellcheck disable=SC2154 # display, xvfb, work, build, runs: set by bench/run.sh
win_build=${WIN32_BUILD_DIR:-build-win32}
# The compiler the toolchain file names; a build folder configured with another is
# configured afresh, as the Windows stage does.
compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER \${_triple}\(.*\))$/i686-w64-mingw32\1/p' cmake/mingw-i686.cmake)
for tool in wine wineserver taskset "$compiler" i686-w64-mingw32-strip; do
    command -v "$tool" >/dev/null ||
        { echo "bench --win32: FAIL: no $tool here (scripts/win32-test.sh installs what the Windows build needs)" >&2; exit 2; }
done
if [ -f "$win_build/CMakeCache.txt" ] &&
    ! grep -qs "set(CMAKE_CXX_COMPILER \".*/$compiler\")" "$win_build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    rm -rf "$win_build/CMakeCache.txt" "$win_build/CMakeFiles"
fi
if [ ! -f "$win_build/CMakeCache.txt" ]; then
    cmake -S . -B "$win_build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo --no-warn-unused-cli >/dev/null
fi
cmake --build "$win_build" --target glasgow glasgow_bench_plain glasgow_bench_textout \
    glasgow_bench_phases >/dev/null
# The build's programs carry their debug information, which Wine reads into memory with
# the image (7 MiB more for glasgow.exe): each is measured as it ships.
exes=()
for target in app/glasgow bench/glasgow_bench_plain bench/glasgow_bench_textout bench/glasgow_bench_phases; do
    i686-w64-mingw32-strip -o "$work/${target##*/}.exe" "$win_build/$target.exe"
    exes+=("$work/${target##*/}.exe")
done
phases=${exes[3]}
unset 'exes[3]'

# By default the last three CPUs the bench may run on (taskset narrows them).
allowed=()
IFS=, read -ra ranges <<<"$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)"
for r in "${ranges[@]}"; do
    for ((c = ${r%-*}; c <= ${r#*-}; c++)); do allowed+=("$c"); done
done
n=${#allowed[@]}
if [ "$n" -ge 3 ]; then
    default_cpus=${allowed[n - 3]},${allowed[n - 2]},${allowed[n - 1]}
else
    default_cpus=${allowed[0]},${allowed[0]},${allowed[0]}
fi
IFS=, read -r cpu_x cpu_server cpu_program <<<"${CPUS:-$default_cpus}"
taskset -pc "$cpu_x" "$xvfb" >/dev/null

prefix=$(realpath "$win_build")/bench-wineprefix
# Wine's "MS Sans Serif" has its Cyrillic strikes only under a Russian locale.
wine_env=(env -i "PATH=$PATH" "HOME=$HOME" "DISPLAY=$display" "LANG=ru_RU.UTF-8" "LC_ALL=ru_RU.UTF-8"
          "WINEPREFIX=$prefix" "WINEARCH=win32" "WINEDEBUG=-all" "WINEDLLOVERRIDES=mscoree,mshtml=")
trap '"${wine_env[@]}" wineserver -k 2>/dev/null; cleanup' EXIT
if [ ! -f "$prefix/system.reg" ]; then
    echo "win32: making the bench's prefix $prefix"
    rm -rf "$prefix"
    "${wine_env[@]}" taskset -c "$cpu_server" timeout 300 wineboot -i >"$work/wineboot.log" 2>&1 ||
        { cat "$work/wineboot.log" >&2; exit 1; }
    "${wine_env[@]}" timeout 120 wineserver -w
    mkdir -p "$prefix/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
fi

# The warm server, and its process: wineserver works in a folder named after the prefix's
# device and inode.
# One left from an earlier run of its own prefix would refuse a second.
"${wine_env[@]}" wineserver -k 2>/dev/null || true
"${wine_env[@]}" timeout 60 wineserver -w
"${wine_env[@]}" taskset -c "$cpu_server" wineserver -p ||
    { echo "win32: wineserver did not start for $prefix" >&2; exit 1; }
server_dir=$(printf 'server-%x-%x' "$(stat -c %d "$prefix")" "$(stat -c %i "$prefix")")
server=
for _ in $(seq 100); do
    for pid in $(pgrep -x wineserver32; pgrep -x wineserver64; pgrep -x wineserver); do
        [[ "$(readlink "/proc/$pid/cwd" 2>/dev/null)" == */"$server_dir" ]] && server=$pid
    done
    [ -n "$server" ] && break
    sleep 0.05
done
[ -n "$server" ] || { echo "win32: no wineserver for $prefix" >&2; exit 1; }

measure_win() { # CPU EXE
    "${wine_env[@]}" taskset -c "$cpu_x" "$watch" --server "$server" taskset -c "$1" wine "$2"
}
# Wine's own processes (services, the desktop's explorer) start with the first program and
# stay with the server: started here, they stay off the programs' CPU. One run of each
# warms the caches and does not count.
for exe in "${exes[@]}"; do measure_win "$cpu_server" "$exe" >/dev/null; done

echo
echo "Wine $(wine --version | sed 's/^wine-//'), Xvfb $display; CPUs: $cpu_x X server and watcher," \
    "$cpu_server wineserver, $cpu_program the program; load average $(cut -d' ' -f1-3 /proc/loadavg)" \
    "at the start; $runs rounds, interleaved"
printf 'stripped: glasgow.exe %d B, plain controls %d B, one window %d B\n' \
    "$(stat -c %s "${exes[0]}")" "$(stat -c %s "${exes[1]}")" "$(stat -c %s "${exes[2]}")"
echo "        glasgow.exe                    plain controls                 one window                   glasgow/plain"
echo "run   first compl. fr  MiB  CPU srv   first compl. fr  MiB  CPU srv   first compl. fr  MiB  CPU srv  compl. ×"
results=$work/results-win32
for i in $(seq "$runs"); do
    declare -A line=()
    for k in 0 1 2; do
        j=$(((i + k) % 3))
        line[$j]=$(measure_win "$cpu_program" "${exes[$j]}")
    done
    echo "$i ${line[0]} ${line[1]} ${line[2]}" | tee -a "$results" | awk '{
        for (p = 0; p < 3; p++) {
            o = 1 + 8 * p
            printf (p ? "  " : "%3d ", $1)
            printf " %6.1f %6.1f %2d %4.1f %4.0f %3.0f", $(o + 2), $(o + 7), $(o + 6), $(o + 3) / 1024, $(o + 4), $(o + 8)
        }
        printf "  %6.3f\n", $8 / $16 }'
    unset line
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"

# Fields of a round: 1 the round, then eight for each program from 2 (glasgow.exe), 10
# (plain controls) and 18 (one window): mapped, first, VmHWM, CPU, size, pictures,
# complete, wineserver's CPU.
col() { awk -v c="$1" '{ print $c }' "$results" | median; }
ratios() { awk -v a="$1" -v b="$2" '{ print $a / $b }' "$results"; }
awk -v g="$(col 2) $(col 3) $(col 8) $(col 7) $(col 5) $(col 9) $(col 4)" \
    -v p="$(col 10) $(col 11) $(col 16) $(col 15) $(col 13) $(col 17) $(col 12)" \
    -v t="$(col 18) $(col 19) $(col 24) $(col 23) $(col 21) $(col 25) $(col 20)" 'BEGIN {
    split(g, G); split(p, P); split(t, T)
    print "median            mapped  first complete pictures     CPU wineserver   VmHWM"
    printf "glasgow.exe       %6.1f %6.1f %8.1f %8d %7.1f %10.1f %6.1f MiB\n", G[1], G[2], G[3], G[4], G[5], G[6], G[7] / 1024
    printf "plain controls    %6.1f %6.1f %8.1f %8d %7.1f %10.1f %6.1f MiB\n", P[1], P[2], P[3], P[4], P[5], P[6], P[7] / 1024
    printf "one window        %6.1f %6.1f %8.1f %8d %7.1f %10.1f %6.1f MiB\n", T[1], T[2], T[3], T[4], T[5], T[6], T[7] / 1024
}'
summary() { # NAME FIRST_COLUMN
    local o=$2 complete first range
    complete=$(ratios 8 $((o + 6)) | median)
    first=$(ratios 3 $((o + 1)) | median)
    range=$(ratios 8 $((o + 6)) | bounds)
    awk -v name="$1" -v c="$complete" -v f="$first" -v r="$range" \
        -v lo="$(ratios 8 $((o + 6)) | sort -g | head -n1)" -v hi="$(ratios 8 $((o + 6)) | sort -g | tail -n1)" \
        -v n="$(col 7)" -v m="$(col $((o + 5)))" -v gm="$(col 4)" -v fm="$(col $((o + 2)))" \
        -v cpu="$(ratios 5 $((o + 3)) | median)" \
        -v all="$(awk -v o="$o" '{ print ($5 + $9) / ($(o + 3) + $(o + 7)) }' "$results" | median)" 'BEGIN {
        printf "win32: glasgow/%s ×%.3f [%.3f–%.3f] first ×%.3f pictures %g/%g memory ×%.3f\n", name, c, lo, hi, f, n, m, gm / fm
        printf "  (complete frame: the median of the rounds'\'' ratios, %s at 95 %% confidence; CPU ×%.3f, with wineserver'\''s ×%.3f)\n", r, cpu, all
    }'
}
summary plain-controls 10
summary one-window 18

# Inside a program built as glasgow.exe is: its phases up to the Show that maps its window,
# and what one call of each kind costs here.
for _ in $(seq "$runs"); do
    "${wine_env[@]}" taskset -c "$cpu_program" wine "$phases"
done >"$work/phases"
for _ in $(seq "$runs"); do
    "${wine_env[@]}" taskset -c "$cpu_program" wine "${exes[1]}" --phases
done >"$work/plain-phases"
pcol() { awk -v c="$1" '{ print $c }' "$work/phases" | median; }
plain_col() { awk -v c="$1" '{ print $c }' "$work/plain-phases" | median; }
echo "glasgow's phases inside the program, medians of $runs in ms: process creation to main $(pcol 1)," \
    "Initialize $(pcol 2), CreateForm(Form1) $(pcol 3), CreateForm(Form2) $(pcol 4)," \
    "the main form's Show $(pcol 5); its design cut into tokens $(pcol 6), one font measured $(pcol 7)"
echo "the plain controls' phases, medians of $runs in ms: process creation to wWinMain $(plain_col 1)," \
    "RegisterClassExW $(plain_col 2), the windows made $(plain_col 3), the main one shown $(plain_col 4)"
echo "one call, in µs: $("${wine_env[@]}" taskset -c "$cpu_program" wine "$phases" --calls | tr '\n' ' ')"

# The plain controls are a fair floor only while they look as the program does: both windows
# on the display alone, the whole screen of each compared. The pointer stays where Xvfb put
# it, off the window (a move over the form hides its hint).
if command -v import >/dev/null && command -v compare >/dev/null; then
    for k in 0 1; do
        "${wine_env[@]}" taskset -c "$cpu_program" wine "${exes[$k]}" &
        shown=$!
        sleep 2
        import -display "$display" -window root "$work/screen-$k.png"
        kill "$shown"
        wait "$shown" 2>/dev/null || true
    done
    differ=$(compare -metric AE "$work/screen-0.png" "$work/screen-1.png" /dev/null 2>&1 || true)
    echo "plain controls against glasgow.exe on screen: $differ pixels differ"
fi
