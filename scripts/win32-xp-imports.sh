#!/usr/bin/env bash
# Whether Windows XP SP3 can load a program: its PE header asks for no later Windows,
# and every function it imports is one that XP's DLLs export
# (resources/win32/xp-sp3-exports.txt). Names each import XP lacks.
#   scripts/win32-xp-imports.sh EXE
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
exe=${1:?program}
list=resources/win32/xp-sp3-exports.txt
failures=0

header=$(i686-w64-mingw32-objdump -p "$exe") || {
    echo "FAIL cannot read $exe"
    exit 1
}
# XP is Windows 5.1: it refuses a program whose header asks for more.
for field in OSystem Subsystem; do
    major=$(echo "$header" | sed -n "s/^Major${field}Version\s*//p")
    minor=$(echo "$header" | sed -n "s/^Minor${field}Version\s*//p")
    if [ -z "$major" ] || [ $((major * 100 + minor)) -gt 501 ]; then
        echo "FAIL $(basename "$exe") asks for ${field/OSystem/OS} version $major.$minor; XP is 5.1"
        failures=$((failures + 1))
    else
        echo "ok   $(basename "$exe") asks for ${field/OSystem/OS} version $major.$minor, which XP accepts"
    fi
done

# "DLL function" for each import by name.
imports=$(echo "$header" | awk '/^\tDLL Name: /{ dll = $3 }
    /^\tvma: /{ in_list = 1; next } /^$/{ in_list = 0 }
    in_list && NF >= 3 { print dll, $3 }')
count=$(echo "$imports" | grep -c .)
lacking=$(echo "$imports" | while read -r dll function; do
    grep -qiP "^\Q$dll\E\t\Q$function\E$" "$list" || echo "$dll $function"
done)
if [ -n "$lacking" ]; then
    while read -r dll function; do
        echo "FAIL $(basename "$exe") imports $function from $dll, which Windows XP SP3 lacks"
    done <<<"$lacking"
    failures=$((failures + 1))
else
    echo "ok   all $count imports of $(basename "$exe") are in Windows XP SP3"
fi
[ "$failures" -eq 0 ]
