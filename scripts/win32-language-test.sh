#!/usr/bin/env bash
# The program under Windows of other system languages, under Wine: prefixes made under
# ru_RU, en_US and zh_CN, each running the typical assessment for a screenshot.
# Called by scripts/win32-test.sh with its Xvfb display and its (ru_RU) prefix in the
# environment;
#   scripts/win32-language-test.sh BUILD_DIR
# Writes build-win32/screenshot-LANG.png (the virtual desktop) and client-LANG.png (the
# window's client area). The ru_RU one must be docs/screenshot-wine.png exactly; the
# en_US client area is compared with the ru_RU one and the difference printed. Last, in a
# prefix with no font that has Cyrillic, the program must say so in a box and exit 1.
# "cond && ok || bad" throughout: ok only prints, it never fails.
# shellcheck disable=SC2015
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=${1:?build directory}
exe=$build/app/glasgow.exe
driver=$build/tests/win32/driver.exe
backend_test=$build/tests/win32/win32_backend_test.exe
failures=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    failures=$((failures + 1))
}
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
base=$WINEPREFIX
languages=(ru_RU en_US zh_CN)

# --- a prefix per language: the stage's own for ru_RU, fresh ones (side by side) else --
WINEPREFIX=$base wineserver -k 2>/dev/null
WINEPREFIX=$base timeout 60 wineserver -w
pids=()
for lang in "${languages[@]}"; do
    locale -a 2>/dev/null | grep -qix "${lang}.utf8" ||
        "${sudo[@]}" localedef -i "$lang" -f UTF-8 "$lang.UTF-8" || bad "cannot make the $lang.UTF-8 locale"
    prefix=$build/wineprefix-$lang
    rm -rf "$prefix"
    if [ "$lang" = ru_RU ]; then
        cp -a "$base" "$prefix"
        continue
    fi
    in=(env WINEPREFIX="$prefix" LANG="$lang.UTF-8" LC_ALL="$lang.UTF-8")
    {
        "${in[@]}" timeout 300 wineboot -i >"$build/wineboot-$lang.log" 2>&1 &&
            "${in[@]}" timeout 120 wineserver -w &&
            mkdir -p "$prefix/drive_c/windows/Fonts" &&
            cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
    } &
    pids+=($!)
done
for pid in "${pids[@]}"; do
    wait "$pid" || bad "a fresh prefix (see $build/wineboot-*.log)"
done

# --- in each: the backend's report, then the evaluated window ------------------------
for lang in "${languages[@]}"; do
    export WINEPREFIX=$build/wineprefix-$lang LANG=$lang.UTF-8 LC_ALL=$lang.UTF-8
    log=$build/language-$lang.log
    timeout 120 wine "$backend_test" --gtest_filter='Win32Fonts.MissingCharacters*' >"$log" 2>&1 &&
        ok "$lang: $(grep -a 'code page' "$log" | tr -d '\r')" ||
        bad "$lang: the backend's report of missing characters (see $log)"
    shot=$build/screenshot-$lang.png client=$build/client-$lang.png pose=$build/pose-$lang.log
    rm -f "$shot" "$client"
    wine explorer /desktop=glasgow,800x600 "$driver" --pose "$exe" >"$pose" 2>&1 &
    pid=$!
    for _ in $(seq 600); do
        grep -q 'client area' "$pose" 2>/dev/null && break
        grep -q '^FAIL' "$pose" 2>/dev/null && break
        sleep 0.1
    done
    sleep 1
    area=$(sed -n 's/^client area \([0-9-]*\) \([0-9-]*\) \([0-9]*\) \([0-9]*\).*/\3x\4+\1+\2/p' "$pose")
    if [ -n "$area" ] && ! grep -q '^FAIL' "$pose"; then
        import -display "$DISPLAY" -window root -crop 800x600+0+0 +repage "$shot"
        convert "$shot" -crop "$area" +repage "$client"
        ok "$lang: the typical assessment evaluated, client area $area: $shot"
    else
        tr -d '\r' <"$pose"
        bad "$lang: no evaluated window to take"
    fi
    wineserver -k 2>/dev/null
    wait "$pid" 2>/dev/null
done

# --- no installed font with Cyrillic: a box that says so, and exit 1 ------------------
# The en_US prefix without the host's fonts (fontconfig given none, their registry entries
# gone) and without Wine's Tahoma, the one face of its own with Cyrillic.
prefix=$build/wineprefix-nofont
rm -rf "$prefix" && cp -a "$build/wineprefix-en_US" "$prefix"
sed -i '/="Z:\\\\/d' "$prefix/system.reg"
rm -f "$prefix"/drive_c/windows/Fonts/tahoma*.ttf
printf '<fontconfig></fontconfig>\n' >"$build/no-fonts.conf"
export WINEPREFIX=$prefix LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 FONTCONFIG_FILE=$build/no-fonts.conf
log=$build/nofont.log box=''
timeout 60 wine "$exe" >"$log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    box=$(xdotool search --name '^glasgow$' 2>/dev/null | head -n1)
    [ -n "$box" ] && break
    sleep 0.1
done
if [ -n "$box" ]; then
    sleep 1
    import -display "$DISPLAY" -window root "$build/screenshot-nofont.png"
    xdotool windowfocus "$box" key Return 2>/dev/null
fi
wait "$pid"
rc=$?
[ -n "$box" ] && ok "no font with Cyrillic: a message box ($build/screenshot-nofont.png)" ||
    bad "no font with Cyrillic: no message box"
[ "$rc" -eq 1 ] && grep -q 'lacks' "$log" &&
    ok "no font with Cyrillic: exit 1: $(tr -d '\r' <"$log")" ||
    bad "no font with Cyrillic: exit $rc: $(tr -d '\r' <"$log")"
wineserver -k 2>/dev/null
unset FONTCONFIG_FILE
export WINEPREFIX=$base LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8

# --- the comparisons ---------------------------------------------------------------
differing() { compare -metric AE "$1" "$2" null: 2>&1; }
if [ -f "$build/screenshot-ru_RU.png" ]; then
    d=$(differing "$build/screenshot-ru_RU.png" docs/screenshot-wine.png)
    [ "$d" = 0 ] && ok "ru_RU: the screenshot is docs/screenshot-wine.png pixel for pixel" ||
        bad "ru_RU: $d pixels differ from docs/screenshot-wine.png"
fi
if [ -f "$build/client-ru_RU.png" ] && [ -f "$build/client-en_US.png" ]; then
    ru=$(identify -format %wx%h "$build/client-ru_RU.png")
    en=$(identify -format %wx%h "$build/client-en_US.png")
    if [ "$ru" = "$en" ]; then
        d=$(differing "$build/client-ru_RU.png" "$build/client-en_US.png")
        echo "en_US: the client area is ru_RU's size, $d pixels differ"
    else
        # Wine registers only the system code page's variant of "MS Sans Serif": asked
        # for with the Cyrillic charset, the mapper takes Liberation Sans from the host,
        # 12 pixels high at 8 pt, so the design scales by 12/13.
        echo "en_US: the client area is $en against ru_RU's $ru (another face: see docs/windows-dpi.md)"
    fi
fi
if [ -f "$build/client-en_US.png" ] && [ -f "$build/client-zh_CN.png" ]; then
    d=$(differing "$build/client-en_US.png" "$build/client-zh_CN.png")
    [ "$d" = 0 ] && ok "zh_CN: the client area is en_US's pixel for pixel" ||
        bad "zh_CN: $d pixels of the client area differ from en_US's"
fi
echo "zh_CN: the caption bar is the system's to draw; Wine's zh_CN caption font has no Cyrillic"
[ "$failures" -eq 0 ] && echo "win32 languages: PASS" || echo "win32 languages: FAIL ($failures)"
[ "$failures" -eq 0 ]
