#!/usr/bin/env bash
# The Windows download and installer, made and tried as a Windows user meets them.
# Called by scripts/win32-test.sh once the cross build is tested, with its Xvfb display
# and prefix in the environment (DISPLAY, WINEPREFIX, LANG);
#   scripts/win32-package-test.sh BUILD_DIR
# Makes glasgow-<version>-win32.zip and glasgow-<version>.msi in BUILD_DIR and prints
# their listings; then, in a copy of the prefix: installs, runs the typical assessment
# from the Start-menu shortcut, installs the same version built again, a newer version
# over it and the older one after that (refused), and removes it; then tries the
# installer on Windows XP and 2000 (scripts/win32-xp-test.sh).
# Whatever is left or missing is named.
# "cond && ok || bad" throughout: ok only prints, it never fails.
# shellcheck disable=SC2015
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
build=${1:?build directory}
failures=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

base_prefix=$WINEPREFIX
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "FAIL no project version in $build/CMakeCache.txt"; exit 1; }
caption="Оценка глубины комы по шкале Глазго"
zip=$build/glasgow-$version-win32.zip
msi=$build/glasgow-$version.msi

# --- the download -----------------------------------------------------------------
rm -f "$zip" "$msi"
(cd "$build" && cpack -G ZIP >"$build/cpack.log" 2>&1) || bad "cpack -G ZIP (see $build/cpack.log)"
cmake --build "$build" --target msi >"$build/msi.log" 2>&1 || bad "the msi target (see $build/msi.log)"
[ -f "$zip" ] || { echo "FAIL no $zip"; exit 1; }
[ -f "$msi" ] || { echo "FAIL no $msi"; exit 1; }

echo "-- $(basename "$zip")"
unzip -l "$zip"
entries=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[ "$entries" = "glasgow.exe readme.txt " ] && ok "the zip holds glasgow.exe and readme.txt at its top" ||
    bad "the zip holds: $entries(glasgow.exe and readme.txt wanted, nothing else)"
unpacked=$(mktemp -d)
unzip -q "$zip" -d "$unpacked"
if i686-w64-mingw32-objdump -h "$unpacked/glasgow.exe" | grep -q '\.debug'; then
    bad "glasgow.exe in the zip still has debug sections"
else
    ok "glasgow.exe in the zip is stripped ($(stat -c %s "$unpacked/glasgow.exe") bytes)"
fi
echo "-- the resources of glasgow.exe (type 24: the application manifest)"
wrestool -l "$unpacked/glasgow.exe"
manifest=$(wrestool -x --raw -t 24 -n 1 "$unpacked/glasgow.exe" | tr -d '\r')
for want in '<dpiAware[^>]*>true<' '<dpiAwareness[^>]*>system<' 'level="asInvoker"'; do
    echo "$manifest" | grep -q "$want" && ok "the manifest has $want" || bad "the manifest lacks $want"
done
[ "$(echo "$manifest" | grep -c '<supportedOS ')" -eq 5 ] &&
    ok "the manifest names Vista to 11 as supported" || bad "the manifest's supportedOS entries"
echo "$manifest" | grep -q 'Common-Controls' && bad "the manifest asks for the common controls 6" ||
    ok "no common controls 6: the classic look"
readme=$unpacked/readme.txt
if [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] &&
    [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] &&
    iconv -f utf-8 -t utf-16 "$readme" >/dev/null 2>&1; then
    ok "readme.txt is UTF-8 with its byte-order mark and CRLF line ends, as Notepad reads it"
else
    bad "readme.txt is not UTF-8 with a byte-order mark and CRLF line ends"
fi
# The oldest Windows it names is the one the installer admits.
for word in "Установка не нужна" "Windows XP с пакетом обновления 3 (SP3)" "Mirtelis" "как есть"; do
    grep -q "$word" "$readme" || bad "readme.txt does not say \"$word\""
done
rm -rf "$unpacked"

echo "-- $(basename "$msi")"
msiinfo suminfo "$msi" | grep -E '^(Subject|Author|Template):'
for table in Directory Component File Shortcut Registry Upgrade; do
    echo "[$table]"
    msiinfo export "$msi" "$table" | tail -n +4
done
echo "[Property]"
msiinfo export "$msi" Property | tail -n +4 | grep -E '^(ALLUSERS|ARP|Product|Manufacturer|UpgradeCode)'
property() { msiinfo export "$msi" Property | sed -n "s/^$1\t//p" | tr -d '\r'; }
[ "$(property ALLUSERS)" = 1 ] && ok "the installer is for the whole machine" ||
    bad "ALLUSERS is not 1: the installer is not for the whole machine"
launch=$(msiinfo export "$msi" LaunchCondition | tail -n +4 | tr -d '\r')
echo "$launch" | grep -q $'^Installed OR VersionNT > 501 OR (VersionNT = 501 AND ServicePackLevel >= 3)\t.*Windows XP с пакетом обновления 3 (SP3)' &&
    ok "it admits Windows XP SP3 and later, as readme.txt says" || bad "its launch conditions: $launch"
[ "$(property ProductName)" = "$caption" ] && ok "its product name is \"$caption\"" ||
    bad "its product name is \"$(property ProductName)\""
# Of its own, only the icon that the list of programs shows for it.
own_values=$(msiinfo export "$msi" Registry | tail -n +4 | cut -f2-5 | tr -d '\r')
[ "$own_values" = $'2\tSoftware\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\[ProductCode]\tDisplayIcon\t[#glasgow.exe],0' ] &&
    ok "its one registry value of its own is its uninstall entry's DisplayIcon" ||
    bad "its registry values of its own: $own_values"
echo "-- the texts of the WiX source in the installer's tables"
scripts/win32-msi-texts.py resources/win32/glasgow.wxs "$msi" || bad "texts of the WiX source are missing in the installer"
product_code() { msiinfo export "$1" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r'; }
package_code() { msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p'; }

# The same version built again, and a newer version, as the next release would be.
again=$build/msi-again/glasgow-$version.msi
rm -rf "$build/msi-again" && mkdir -p "$build/msi-again"
python3 resources/win32/make_msi.py resources/win32/glasgow.wxs "$version" \
    "$build/msi-stage" "$again" >"$build/msi-again.log" 2>&1 ||
    bad "the installer $version built again (see $build/msi-again.log)"
[ "$(product_code "$again")" = "$(product_code "$msi")" ] &&
    [ "$(package_code "$again")" != "$(package_code "$msi")" ] &&
    ok "built again: another package, the same ProductCode $(product_code "$msi")" ||
    bad "built again: ProductCode $(product_code "$again") against $(product_code "$msi")"
newer_version=${version%.*}.$((${version##*.} + 1))
newer=$build/msi-newer/glasgow-$newer_version.msi
rm -rf "$build/msi-newer" && mkdir -p "$build/msi-newer"
python3 resources/win32/make_msi.py resources/win32/glasgow.wxs "$newer_version" \
    "$build/msi-stage" "$newer" >"$build/msi-newer.log" 2>&1 ||
    bad "the newer installer $newer_version (see $build/msi-newer.log)"

# --- installed, used, upgraded and removed under Wine -------------------------------
# In a copy of the prefix, so that the other tests never see an installed program.
# winemenubuilder would copy the shortcut into this machine's own menus.
prefix=$build/wineprefix-install
wineserver -k 2>/dev/null
timeout 60 wineserver -w
rm -rf "$prefix" && cp -a "$WINEPREFIX" "$prefix"
export WINEPREFIX=$prefix
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# What the prefix holds: its files and folders under drive_c, its registry keys.
snapshot() {
    wineserver -w
    (cd "$prefix/drive_c" && find . -mindepth 1 | sed 's|^\./||' | sort) >"$1.files"
    cat "$prefix/system.reg" "$prefix/user.reg" | sed -n 's/^\(\[[^]]*\]\).*/\1/p' | sort >"$1.keys"
}
added() { comm -13 "$1" "$2"; }
# A registry key with everything under it, as "subkey<TAB>name<TAB>value" lines: through
# `reg export`, whose file is UTF-16 (the console's output would be in code page 866).
registry() {
    rm -f "$prefix/drive_c/export.reg"
    wine reg export "$1" 'C:\export.reg' /y >/dev/null 2>&1
    wineserver -w
    [ -f "$prefix/drive_c/export.reg" ] || return 0
    python3 - "$prefix/drive_c/export.reg" "$1" <<'PY'
import sys
text = open(sys.argv[1], encoding="utf-16").read().replace("\\\n  ", "")
os_key, root = None, sys.argv[2].split("\\", 1)[1].lower()
for line in text.splitlines():
    if line.startswith("["):
        key = line.strip("[]").split("\\", 1)[1]
        os_key = key[len(root):].lstrip("\\") if key.lower().startswith(root) else key
    elif "=" in line and os_key is not None:
        name, value = line.split("=", 1)
        value = value.strip(chr(34)).replace("\\\\", "\\")
        print(f"{os_key}\t{name.strip(chr(34))}\t{value}")
PY
    rm -f "$prefix/drive_c/export.reg"
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
products_key='HKLM\Software\Classes\Installer\Products'
# The uninstall entries that carry this program's name.
entries_of_program() {
    registry "$uninstall_key" | awk -F'\t' -v n="$caption" '$2 == "DisplayName" && $3 == n { print $1 }'
}
value_of() { awk -F'\t' -v k="$2" -v v="$3" '$1 == k && $2 == v { print $3 }' "$1"; }
# The installer's own records (Windows\Installer), as msiexec keeps them for any package.
installer_own='^windows/Installer(/|$)'

snapshot "$build/before"

echo "-- msiexec /i $(basename "$msi") /qn"
timeout 120 wine msiexec /i "$msi" /qn >"$build/msiexec-install.log" 2>&1 ||
    bad "msiexec /i ended with $? (see $build/msiexec-install.log)"
snapshot "$build/installed"
added "$build/before.files" "$build/installed.files" | grep -Ev "$installer_own" >"$build/installed.added"
echo "added to drive_c:"
sed 's/^/    /' "$build/installed.added"
exe_rel="Program Files/glasgow/glasgow.exe"
link_rel=$(grep -E "/Start Menu/Programs/$caption\.lnk$" "$build/installed.added" | head -n1)
expected=$(printf '%s\n' "Program Files/glasgow" "$exe_rel" "$link_rel" | sort)
# Only the shortcut itself: its folders are there already in a fresh prefix.
unexpected=$(comm -23 "$build/installed.added" <(echo "$expected"))
missing=$(comm -13 "$build/installed.added" <(echo "$expected") | grep .)
[ -n "$link_rel" ] && ok "the Start-menu shortcut \"$caption\" is there: $link_rel" ||
    bad "no Start-menu shortcut named \"$caption\""
[ -z "$missing" ] && ok "the program is in Program Files\\glasgow" || bad "missing after install: $missing"
[ -z "$unexpected" ] && ok "nothing else is written to drive_c" || bad "written besides: $unexpected"
cmp -s "$prefix/drive_c/$exe_rel" "$build/msi-stage/glasgow.exe" &&
    ok "the installed glasgow.exe is the stripped program" || bad "the installed glasgow.exe differs"
registry "$uninstall_key" >"$build/uninstall.values"
registry "$products_key" >"$build/products.values"
keys=$(entries_of_program)
[ "$(echo "$keys" | grep -c .)" -eq 1 ] && ok "one uninstall entry: $keys" ||
    bad "$(echo "$keys" | grep -c .) uninstall entries for \"$caption\""
key=$(echo "$keys" | head -n1)
echo "uninstall entry:"
grep -P "^\Q$key\E\t(DisplayName|Publisher|DisplayVersion)\t" "$build/uninstall.values" |
    cut -f2- | sed 's/^/    /'
[ "$(value_of "$build/uninstall.values" "$key" Publisher)" = Mirtelis ] && ok "its publisher is Mirtelis" ||
    bad "its publisher is \"$(value_of "$build/uninstall.values" "$key" Publisher)\""
[ "$(value_of "$build/uninstall.values" "$key" DisplayVersion)" = "$version" ] &&
    ok "its version is $version" || bad "its version is \"$(value_of "$build/uninstall.values" "$key" DisplayVersion)\""
display_icon=$(value_of "$build/uninstall.values" "$key" DisplayIcon)
[ "$display_icon" = 'C:\Program Files\glasgow\glasgow.exe,0' ] && ok "its DisplayIcon is $display_icon" ||
    bad "its DisplayIcon is \"$display_icon\""
# The icon of an installed package: the installer's copy of ARPPRODUCTICON, which the
# list of programs shows.
icon=$(awk -F'\t' -v n="$caption" '$2 == "ProductName" && $3 == n { k = $1 }
    $2 == "ProductIcon" { icon[$1] = $3 } END { print icon[k] }' "$build/products.values")
icon_file=$prefix/drive_c/${icon#C:\\}
icon_file=${icon_file//\\//}
echo "    ProductIcon $icon"
[ -n "$icon" ] && cmp -s "$icon_file" resources/mainicon.ico && ok "its icon is the program's" ||
    bad "the entry has no icon of the program's (ProductIcon \"$icon\")"
added "$build/before.keys" "$build/installed.keys" >"$build/installed.keys.added"

echo "-- the typical assessment, started from the shortcut"
if [ -n "$link_rel" ]; then
    timeout 300 wine "$build/tests/win32/driver.exe" --shortcut "C:\\${link_rel//\//\\}" \
        >"$build/shortcut-driver.log" 2>&1
    driver_rc=$?
    cat "$build/shortcut-driver.log"
    [ "$driver_rc" -eq 0 ] && ok "the installed program passes the typical assessment" ||
        bad "the assessment from the shortcut failed (exit $driver_rc)"
fi

echo "-- msiexec /i $(basename "$again") /qn: the same version built again, over it"
timeout 120 wine msiexec /i "$again" /qn >"$build/msiexec-again.log" 2>&1 ||
    bad "msiexec /i of $version built again ended with $? (see $build/msiexec-again.log)"
snapshot "$build/again"
added "$build/before.files" "$build/again.files" | grep -Ev "$installer_own" >"$build/again.added"
registry "$uninstall_key" >"$build/uninstall.values"
keys=$(entries_of_program)
[ "$(echo "$keys" | grep -c .)" -eq 1 ] && diff -q <(echo "$expected") "$build/again.added" >/dev/null &&
    ok "one program, one shortcut and one uninstall entry, as before: $keys" ||
    bad "after $version built again: uninstall entries $(echo "$keys" | tr '\n' ' '), drive_c $(tr '\n' ' ' <"$build/again.added")"

echo "-- msiexec /i $(basename "$newer") /qn, over the installed $version"
timeout 120 wine msiexec /i "$newer" /qn >"$build/msiexec-upgrade.log" 2>&1 ||
    bad "msiexec /i of the newer version ended with $? (see $build/msiexec-upgrade.log)"
snapshot "$build/upgraded"
added "$build/before.files" "$build/upgraded.files" | grep -Ev "$installer_own" >"$build/upgraded.added"
if diff <(echo "$expected") "$build/upgraded.added" >/dev/null; then
    ok "after the upgrade: one program and one shortcut, as before"
else
    bad "after the upgrade drive_c differs from one install: $(diff <(echo "$expected") "$build/upgraded.added" | grep '^[<>]' | tr '\n' ' ')"
fi
registry "$uninstall_key" >"$build/uninstall.values"
keys=$(entries_of_program)
key=$(echo "$keys" | head -n1)
[ "$(echo "$keys" | grep -c .)" -eq 1 ] &&
    [ "$(value_of "$build/uninstall.values" "$key" DisplayVersion)" = "$newer_version" ] &&
    ok "one uninstall entry, of version $newer_version" ||
    bad "uninstall entries after the upgrade: $(echo "$keys" | tr '\n' ' ')"

echo "-- msiexec /i $(basename "$msi") /qb, over the newer $newer_version: refused"
# Wine shows a launch condition's message in a message box only, not in the log.
downgrade_log=$build/msiexec-downgrade.txt
timeout 120 wine msiexec /i "$msi" /qb /l*v 'C:\downgrade.log' >"$build/msiexec-downgrade.log" 2>&1 &
msiexec_pid=$!
timeout 90 wine "$build/tests/win32/message_box.exe" 60 2>&1 | tr -d '\r' >"$build/downgrade-box.log"
wait "$msiexec_pid"
downgrade_rc=$?
wineserver -w
iconv -f cp1251 -t utf-8 "$prefix/drive_c/downgrade.log" 2>/dev/null | tr -d '\r' >"$downgrade_log"
rm -f "$prefix/drive_c/downgrade.log"
echo "the message box:"
sed 's/^/    /' "$build/downgrade-box.log"
echo "the log ($downgrade_log):"
grep -E 'WIX_DOWNGRADE_DETECTED =|LaunchConditions|INSTALL\.' "$downgrade_log" | sed 's/^/    /'
grep -qx 'text: Установлена более новая версия программы.' "$build/downgrade-box.log" &&
    ok "refused with \"Установлена более новая версия программы.\"" ||
    bad "the downgrade's message box: $(tr '\n' ' ' <"$build/downgrade-box.log")"
[ "$downgrade_rc" -ne 0 ] && ok "msiexec ends with $downgrade_rc (1603 & 255 is 67)" ||
    bad "msiexec /i of the older version ended with 0"
registry "$uninstall_key" >"$build/uninstall.values"
keys=$(entries_of_program)
[ "$(echo "$keys" | grep -c .)" -eq 1 ] &&
    [ "$(value_of "$build/uninstall.values" "$(echo "$keys" | head -n1)" DisplayVersion)" = "$newer_version" ] &&
    ok "still one uninstall entry, of version $newer_version" ||
    bad "uninstall entries after the refused downgrade: $(echo "$keys" | tr '\n' ' ')"
cmp -s "$prefix/drive_c/$exe_rel" "$build/msi-stage/glasgow.exe" || bad "the refused downgrade changed glasgow.exe"

echo "-- msiexec /x $(basename "$newer") /qn"
timeout 120 wine msiexec /x "$newer" /qn >"$build/msiexec-remove.log" 2>&1 ||
    bad "msiexec /x ended with $? (see $build/msiexec-remove.log)"
snapshot "$build/removed"
# An emptied Windows\Installer folder is the installer's own, left for the next package.
left=$(added "$build/before.files" "$build/removed.files" | grep -Ev '^windows/Installer$')
[ -z "$left" ] && ok "no file, folder or shortcut is left" || bad "left after removal: $left"
[ -z "$(entries_of_program)" ] && ok "no uninstall entry is left" ||
    bad "uninstall entries left: $(entries_of_program | tr '\n' ' ')"
# The installer keeps its own containers, empty, for the next package; anything under
# them would be this package's.
containers='^\[Software\\\\(Classes\\\\Installer\\\\(Features|Products|UpgradeCodes)|Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\(UpgradeCodes|UserData\\\\S-1-5-18\\\\(Components|Products)))\]$'
left_keys=$(added "$build/before.keys" "$build/removed.keys" | grep -Ev "$containers")
[ -z "$left_keys" ] && ok "no registry key is left" || bad "registry keys left: $left_keys"

wineserver -k 2>/dev/null
timeout 60 wineserver -w

WINEPREFIX=$base_prefix scripts/win32-xp-test.sh "$build" "$msi" || bad "the installer on Windows XP and 2000"
[ "$failures" -eq 0 ] && echo "win32 package: PASS" || echo "win32 package: FAIL ($failures)"
[ "$failures" -eq 0 ]
