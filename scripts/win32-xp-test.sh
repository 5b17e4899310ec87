#!/usr/bin/env bash
# The installer on the oldest Windows it admits and on one it refuses, under Wine: in a
# copy of the prefix set to Windows XP (SP3, as Wine reports it) it installs and the
# typical assessment passes from its shortcut; set to Windows 2000 it is refused with
# its Russian message and installs nothing.
# Called by scripts/win32-package-test.sh with the Xvfb display and the stage's clean
# prefix in the environment;
#   scripts/win32-xp-test.sh BUILD_DIR MSI
# "cond && ok || bad" throughout: ok only prints, it never fails.
# shellcheck disable=SC2015
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=$(cd "${1:?build directory}" && pwd) || exit 1
msi=${2:?installer}
base=$WINEPREFIX
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
caption="Оценка глубины комы по шкале Глазго"
refusal="Программа работает в Windows XP с пакетом обновления 3 (SP3) и более поздних версиях Windows."
failures=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

# A copy of the clean prefix that reports Windows VERSION (winecfg's name).
prefix_as() {
    wineserver -k 2>/dev/null
    WINEPREFIX=$base timeout 60 wineserver -w
    export WINEPREFIX=$build/wineprefix-$1
    rm -rf "$WINEPREFIX" && cp -a "$base" "$WINEPREFIX"
    winecfg -v "$1" >/dev/null 2>&1
    wineserver -w
    echo "-- Windows as Wine reports it: $(wine cmd /c ver 2>/dev/null | tr -d '\r' | grep .)"
}
# The log of msiexec /l*v, as UTF-8: Wine writes it in the ANSI code page.
log_of() { iconv -f cp1251 -t utf-8 "$WINEPREFIX/drive_c/$1" 2>/dev/null | tr -d '\r'; }

prefix_as winxp
timeout 120 wine msiexec /i "$msi" /qn /l*v 'C:\xp.log' >"$build/msiexec-xp.log" 2>&1 ||
    bad "msiexec /i on Windows XP ended with $?"
log_of xp.log >"$build/msiexec-xp.txt"
grep -E '^Property\(S\): (VersionNT|ServicePackLevel) ' "$build/msiexec-xp.txt" | sed 's/^/    /'
grep -qx 'Property(S): VersionNT = 501' "$build/msiexec-xp.txt" &&
    grep -qx 'Property(S): ServicePackLevel = 3' "$build/msiexec-xp.txt" &&
    ok "the installer saw Windows XP SP3" || bad "the installer did not see Windows XP SP3 ($build/msiexec-xp.txt)"
link=$(cd "$WINEPREFIX/drive_c" && find . -path "*/Start Menu/Programs/$caption.lnk" | head -n1)
if [ -n "$link" ]; then
    ok "installed on Windows XP, with its shortcut ${link#./}"
    link=${link#./}
    timeout 300 wine "$build/tests/win32/driver.exe" --shortcut "C:\\${link//\//\\}" \
        >"$build/xp-driver.log" 2>&1
    driver_rc=$?
    tail -n 1 "$build/xp-driver.log"
    [ "$driver_rc" -eq 0 ] && ok "on Windows XP the installed program passes the typical assessment" ||
        { grep '^FAIL' "$build/xp-driver.log"; bad "the assessment on Windows XP (see $build/xp-driver.log)"; }
else
    bad "no shortcut \"$caption\" after the install on Windows XP"
fi

prefix_as win2k
timeout 120 wine msiexec /i "$msi" /qb /l*v 'C:\2000.log' >"$build/msiexec-2000.log" 2>&1 &
msiexec_pid=$!
timeout 90 wine "$build/tests/win32/message_box.exe" 60 2>&1 | tr -d '\r' >"$build/2000-box.log"
wait "$msiexec_pid"
rc=$?
wineserver -w
log_of 2000.log | grep -E '^Property\(S\): VersionNT ' | sed 's/^/    /'
sed 's/^/    /' "$build/2000-box.log"
grep -qxF "text: $refusal" "$build/2000-box.log" && [ "$rc" -ne 0 ] &&
    ok "Windows 2000 is refused (msiexec: $rc) with \"$refusal\"" ||
    bad "on Windows 2000 msiexec ended with $rc, its message box: $(tr '\n' ' ' <"$build/2000-box.log")"
[ ! -e "$WINEPREFIX/drive_c/Program Files/glasgow" ] && ok "nothing is installed on Windows 2000" ||
    bad "the program was installed on Windows 2000"

wineserver -k 2>/dev/null
timeout 60 wineserver -w
rm -rf "$build/wineprefix-winxp" "$build/wineprefix-win2k"
[ "$failures" -eq 0 ] && echo "win32 xp: PASS" || echo "win32 xp: FAIL ($failures)"
[ "$failures" -eq 0 ]
