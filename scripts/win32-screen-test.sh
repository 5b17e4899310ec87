#!/usr/bin/env bash
# The program on other screens than the designer's, under Wine: at 96, 120, 144, 192 and
# 240 DPI, and in a black high-contrast scheme set before it starts.
# Called by scripts/win32-test.sh with its Xvfb display and prefix in the environment;
#   scripts/win32-screen-test.sh BUILD_DIR
# Each case runs in a copy of the prefix. Prints the DPI table and, for each scheme,
# the colours on the evaluated window's client area with their contrast to its face.
# "cond && ok || bad" throughout: ok only prints, it never fails.
# shellcheck disable=SC2015
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=${1:?build directory}
exe=$build/app/glasgow.exe
driver=$build/tests/win32/driver.exe
failures=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

base=$WINEPREFIX
prefix=$build/wineprefix-screen
fresh_prefix() {
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
    WINEPREFIX=$base wineserver -k 2>/dev/null
    WINEPREFIX=$base timeout 60 wineserver -w
    rm -rf "$prefix" && cp -a "$base" "$prefix"
}
export WINEPREFIX=$prefix

# --- DPI --------------------------------------------------------------------------
echo "-- the designs at each DPI: every text whole, the proportions kept, on the screen"
table=$build/dpi-table.txt
: >"$table"
for dpi in 96 120 144 192 240; do
    fresh_prefix
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    wineserver -w
    timeout 300 wine "$build/tests/win32/win32_backend_test.exe" \
        --gtest_filter='Designs.EveryTextShowsWhole:Designs.ScaleWithTheScreensTextAndStandWhollyOnIt' \
        >"$build/dpi-$dpi.log" 2>&1
    rc=$?
    grep '^DPI ' "$build/dpi-$dpi.log" | tr -d '\r' >>"$table"
    if [ "$rc" -eq 0 ] && grep -q "^DPI $dpi " "$build/dpi-$dpi.log"; then
        ok "$dpi DPI: every text whole, both windows scaled alike and on the screen"
    else
        bad "$dpi DPI (see $build/dpi-$dpi.log):"
        grep -E 'Failure|Expected|Which is|stands|leaves|: ' "$build/dpi-$dpi.log" | head -20
    fi
done
echo "| DPI | text height | window | client area | outer size | at |"
echo "|---|---|---|---|---|---|"
sed 's/^DPI \([0-9]*\) | text height \([0-9]*\) | \([^|]*\) | client \([^|]*\) | outer \([0-9x]*\) at \(.*\)$/| \1 | \2 | \3| \4| \5 | \6 |/' "$table"

# --- colour schemes -----------------------------------------------------------------
# The evaluated assessment on Wine's virtual desktop; its client area cropped to FILE.
pose_shot() {
    local file=$1 log=$build/scheme-pose.log area='' want='client area'
    rm -f "$file"
    wine explorer /desktop=glasgow,800x600 "$driver" --pose "$exe" >"$log" 2>&1 &
    local pid=$!
    for _ in $(seq 600); do
        grep -q "$want" "$log" 2>/dev/null && break
        grep -q '^FAIL' "$log" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
    area=$(sed -n 's/^client area \([0-9-]*\) \([0-9-]*\) \([0-9]*\) \([0-9]*\).*/\3x\4+\1+\2/p' "$log")
    if [ -n "$area" ] && grep -q "$want" "$log" && ! grep -q '^FAIL' "$log"; then
        import -display "$DISPLAY" -window root -crop "$area" +repage "$file"
    else
        cat "$log"
    fi
    wineserver -k 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -f "$file" ]
}

# The colours of a screenshot, most pixels first, with their contrast to the face (the
# most frequent); the lowest among those that cover 20 pixels or more, last.
contrast() {
    convert "$1" -format %c histogram:info:- | python3 -c '
import re, sys
def lum(rgb):
    def lin(c):
        c /= 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = map(lin, rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b
colours = []
for line in sys.stdin:
    m = re.match(r"\s*(\d+):\s*\(\s*(\d+),\s*(\d+),\s*(\d+)", line)
    if m:
        colours.append((int(m[1]), tuple(int(m[i]) for i in (2, 3, 4))))
colours.sort(reverse=True)
face = colours[0][1]
lowest = None
for count, rgb in colours:
    if rgb == face:
        continue
    a, b = sorted((lum(rgb), lum(face)))
    ratio = (b + 0.05) / (a + 0.05)
    if count >= 20:
        lowest = ratio if lowest is None else min(lowest, ratio)
        print(f"    {count:6d} px  rgb{rgb}  {ratio:5.2f}:1")
print(f"face rgb{face}, lowest contrast {lowest:.2f}:1")
'
}

check_scheme() {
    local name=$1 shot=$2 report
    report=$(contrast "$shot")
    echo "$name: the colours on the client area against the face:"
    echo "$report"
    local lowest
    lowest=$(echo "$report" | sed -n 's/.*lowest contrast \([0-9.]*\):1/\1/p')
    awk -v l="$lowest" 'BEGIN { exit !(l >= 4.5) }' &&
        ok "$name: every colour on the window is at least 4.5:1 against its face (lowest $lowest:1)" ||
        bad "$name: a colour is only $lowest:1 against the face"
    echo "$report" | grep -q 'rgb(255, 0, 0)' &&
        ok "$name: the total and verdict stay red" || bad "$name: no red left for the total and verdict"
}

echo "-- a black high-contrast scheme, set before the program starts"
fresh_prefix
wine regedit /S "$(winepath -w tests/win32/high-contrast-black.reg)" >/dev/null 2>&1
wineserver -w
shot=$build/screenshot-high-contrast.png
pose_shot "$shot" && check_scheme "black scheme" "$shot" ||
    bad "no screenshot of the evaluated window in the black scheme"

# A scheme chosen while the program runs is tested inside the process
# (Designs.ABlackSchemeChosenWhileRunningLeavesNoTextHardToRead): under Wine 8 another
# process's SetSysColors does not reach the program's colours.

WINEPREFIX=$prefix wineserver -k 2>/dev/null
[ "$failures" -eq 0 ] && echo "win32 screens: PASS" || echo "win32 screens: FAIL ($failures)"
[ "$failures" -eq 0 ]
