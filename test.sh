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

# The native Windows build, tested under Wine.
if [ -x scripts/win32-test.sh ]; then
    scripts/win32-test.sh
fi

# The same sources under AddressSanitizer and UndefinedBehaviorSanitizer.
if [ -x scripts/sanitize-test.sh ]; then
    scripts/sanitize-test.sh
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLASGOW_BUILD_TESTS=ON >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"
