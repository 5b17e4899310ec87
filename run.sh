#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh run
# The tests are not configured here: they need more than the program does.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLASGOW_BUILD_TESTS=OFF >/dev/null
cmake --build build --target glasgow
exec build/app/glasgow
