#!/usr/bin/env bash
# The native Windows build: cross-built with MinGW-w64 for i686 into build-win32/ and
# tested under Wine on a display of its own, in a fresh 32-bit prefix of its own.
#   scripts/win32-test.sh                      build and test
#   scripts/win32-test.sh --update-screenshot  also copy the screenshot to docs/
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
root=$PWD
build=$root/build-win32
started=$SECONDS
update_screenshot=0
[ "${1:-}" = "--update-screenshot" ] && update_screenshot=1

fail() {
    echo "win32: FAIL: $*"
    exit 1
}
step() { echo "== win32: $* ($((SECONDS - started)) s)"; }

# --- what building and testing need, installed only when missing -----------------
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
packages=(
    cmake ninja-build googletest
    g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
    wine wine32:i386 fonts-wine locales xvfb imagemagick xdotool
    wixl msitools icoutils unzip python3
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    step "installing ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        "${sudo[@]}" dpkg --add-architecture i386 || fail "cannot add the i386 architecture"
    fi
    "${sudo[@]}" apt-get update -qq || fail "apt-get update"
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null || fail "cannot install ${missing[*]}"
fi
# Wine's "MS Sans Serif" has its Cyrillic strikes only under a Russian locale.
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf8'; then
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || fail "cannot make the ru_RU.UTF-8 locale"
fi

# --- the cross build --------------------------------------------------------------
step "building"
# A folder configured with another compiler keeps it whatever the toolchain file says now.
want=$(sed -n 's/^set(CMAKE_CXX_COMPILER \${_triple}\(.*\))$/i686-w64-mingw32\1/p' cmake/mingw-i686.cmake)
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qs "set(CMAKE_CXX_COMPILER \".*/$want\")" "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
    echo "win32: $build was configured with another compiler than $want: configuring afresh"
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo --no-warn-unused-cli >/dev/null || fail "cmake configure"
cmake --build "$build" || fail "the cross build"
exe=$build/app/glasgow.exe

# Static: nothing but the system's own DLLs.
dlls=$(i686-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort)
echo "glasgow.exe imports: ${dlls//$'\n'/ }"
for dll in $dlls; do
    case "${dll,,}" in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *) fail "glasgow.exe needs $dll, which is no system DLL" ;;
    esac
done
scripts/win32-xp-imports.sh "$exe" || fail "glasgow.exe would not load on Windows XP SP3"

# --- a display and a prefix of our own, gone again whatever happens ----------------
export WINEPREFIX=$build/wineprefix WINEARCH=win32 WINEDEBUG=-all \
    WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
xvfb_pid=
explore_pid=
cleanup() {
    [ -z "$explore_pid" ] || kill "$explore_pid" 2>/dev/null
    WINEPREFIX=$build/wineprefix wineserver -k 2>/dev/null
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

. scripts/xvfb.sh
start_xvfb "$build/xvfb.log" || fail "Xvfb did not start (see $build/xvfb.log)"
export DISPLAY=$display

step "making a fresh prefix in $WINEPREFIX"
rm -rf "$WINEPREFIX"
timeout 300 wineboot -i >"$build/wineboot.log" 2>&1 || fail "wineboot (see $build/wineboot.log)"
timeout 120 wineserver -w
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" || fail "copying Wine's fonts"

# --- the tests --------------------------------------------------------------------
# The explorer takes the longest, in prefixes and on desktops of its own, each share busy
# on a CPU of its own, while the steps below mostly wait on Wine and the display: it runs
# beside them. It copies the prefix first, which nothing may change meanwhile.
step "the explorer, beside the steps below: within four events, and both halves whole, in shares"
scripts/win32-explore.sh "$build" >"$build/explore.log" 2>&1 &
explore_pid=$!
until grep -qs '^explore: prefixes ready' "$build/explore.log" || ! kill -0 "$explore_pid" 2>/dev/null; do
    sleep 0.2
done

step "unit tests and the end-to-end walk under Wine"
# One at a time: the GUI tests send real pointer and keyboard input.
ctest --test-dir "$build" --output-on-failure --timeout 300 -LE explore
tests_rc=$?

step "other DPIs and a high-contrast scheme"
scripts/win32-screen-test.sh "$build"
screen_rc=$?

step "other system languages"
scripts/win32-language-test.sh "$build"
language_rc=$?

step "the download and the installer"
scripts/win32-package-test.sh "$build"
package_rc=$?

step "a program whose window cannot be made must end"
( unset DISPLAY; timeout 60 wine "$exe" >"$build/nodisplay.log" 2>&1 )
nodisplay_rc=$?
nodisplay_ok=1
if [ "$nodisplay_rc" -eq 0 ] || [ "$nodisplay_rc" -eq 124 ]; then
    nodisplay_ok=0
    echo "FAIL without a display glasgow.exe exited with $nodisplay_rc (124: still waiting)"
else
    echo "ok   without a display glasgow.exe ends at once with $nodisplay_rc: $(head -c 200 "$build/nodisplay.log")"
fi

# shoot MODE MARKER FILE: the driver in MODE (--pose, --tab) on Wine's virtual desktop,
# screenshot to FILE once its log says MARKER; a few tries, as real clicks on a loaded
# machine can land before the window is ready. Returns 1 when no try showed it.
shoot() {
    local mode=$1 marker=$2 shot=$3 log=$build/${1#--}.log ok=0 attempt pose_pid
    for attempt in 1 2 3; do
        wineserver -k 2>/dev/null
        timeout 60 wineserver -w
        rm -f "$shot"
        wine explorer /desktop=glasgow,800x600 "$build/tests/win32/driver.exe" "$mode" "$exe" \
            >"$log" 2>&1 &
        pose_pid=$!
        # The driver leaves the window on screen and says so last.
        for _ in $(seq 300); do
            if grep -q "$marker" "$log" 2>/dev/null; then
                sleep 1
                import -display "$display" -window root -crop 800x600+0+0 +repage "$shot" && ok=1
                break
            fi
            sleep 0.1
        done
        cat "$log"
        grep -q '^FAIL' "$log" && ok=0
        wineserver -k 2>/dev/null
        wait "$pose_pid" 2>/dev/null
        [ "$ok" -eq 1 ] && break
        echo "screenshot: try $attempt did not show what $mode poses"
    done
    [ "$ok" -eq 1 ]
}

step "screenshot on Wine's virtual desktop"
shot=$build/screenshot-wine.png
shot_ok=0
if shoot --pose 'Label2 reads' "$shot"; then
    shot_ok=1
    echo "screenshot: $shot"
    if [ "$update_screenshot" -eq 1 ]; then
        mkdir -p docs && cp "$shot" docs/screenshot-wine.png && echo "copied to docs/screenshot-wine.png"
    fi
else
    echo "FAIL no screenshot of the evaluated assessment"
fi
# The focus rectangle where one Tab put the focus, drawn by the system's button.
if shoot --tab 'posed after Tab' "$build/screenshot-wine-tab.png"; then
    echo "screenshot: $build/screenshot-wine-tab.png"
else
    shot_ok=0
    echo "FAIL no screenshot of the focus after Tab"
fi

step "waiting for the explorer"
wait "$explore_pid"
explore_rc=$?
explore_pid=
cat "$build/explore.log"

step "done"
if [ "$tests_rc" -ne 0 ] || [ "$screen_rc" -ne 0 ] || [ "$package_rc" -ne 0 ] || [ "$language_rc" -ne 0 ] ||
    [ "$nodisplay_ok" -ne 1 ] || [ "$shot_ok" -ne 1 ] || [ "$explore_rc" -ne 0 ]; then
    fail "see above (tests: exit $tests_rc, screens: exit $screen_rc, languages: exit $language_rc, download and installer: exit $package_rc, explorer: exit $explore_rc)"
fi
echo "win32: PASS ($((SECONDS - started)) s)"
