#!/usr/bin/env bash
# Builds everything and runs the whole test suite; the main ctest run comes last.
#   ./test.sh           all tests
#   ./test.sh --bench   the start-up benchmark instead
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh test

if [ "${1:-}" = "--bench" ]; then
    exec bench/run.sh
fi

jobs=$(nproc)
# The explorer on each backend records what it reached, to be compared at the end.
qt_record=build/explorer-qt.txt
win32_record=build-win32/explorer-win32.txt
rm -f "$qt_record" "$win32_record"

# The native Windows build, tested under Wine.
if [ -x scripts/win32-test.sh ]; then
    scripts/win32-test.sh
fi

# The same sources under AddressSanitizer and UndefinedBehaviorSanitizer.
if [ -x scripts/sanitize-test.sh ]; then
    scripts/sanitize-test.sh
fi

# One failed allocation at a time, at start and through the typical assessment.
if [ -x scripts/fault-test.sh ]; then
    scripts/fault-test.sh
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLASGOW_BUILD_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"

if [ -f "$win32_record" ]; then
    echo "explorer on Qt:    $(tail -n 1 "$qt_record")"
    echo "explorer on Win32: $(tail -n 1 "$win32_record")"
    if ! diff -u "$qt_record" "$win32_record"; then
        echo "FAIL the two backends reached different states or transitions (above)"
        exit 1
    fi
    echo "explorer: both backends reached the same states with the same transitions"
fi
