#!/usr/bin/env bash
# Builds everything and runs every test, the quickest feedback first: the checks and the
# quick Linux suites, then the Windows stage, the sanitizer stage, the remaining suites
# and the comparison of both backends' explorers. A stage that cannot run fails, in one
# line naming what it misses; none is skipped.
#   ./test.sh           all of it
#   ./test.sh --quick   the checks and the quick Linux suites alone
#   ./test.sh --bench   the start-up benchmark instead, its Linux part and its Windows part
set -euo pipefail
cd "$(dirname "$0")"

mode=${1:-all}
case "$mode" in
all | --quick | --bench) ;;
*)
    echo "usage: $0 [--quick|--bench]" >&2
    exit 2
    ;;
esac

scripts/setup.sh test
if [ "$mode" = "--bench" ]; then
    bench/run.sh
    exec bench/run.sh --win32
fi

jobs=$(nproc)
started=$SECONDS
stage_name=
stage_start=$SECONDS
timings=()
stage() {
    [ -n "$stage_name" ] && timings+=("$(printf '%6d s  %s' $((SECONDS - stage_start)) "$stage_name")")
    stage_name=$1
    stage_start=$SECONDS
    [ -n "$stage_name" ] && echo "=== test: $stage_name"
    return 0
}
report() {
    stage ""
    [ ${#timings[@]} -gt 0 ] && printf 'test: %s\n' "${timings[@]}"
    echo "test: $((SECONDS - started)) s in all"
}
trap report EXIT
fail() {
    echo "test: FAIL: $*" >&2
    exit 1
}
tool() { command -v "$1" >/dev/null || fail "$1 is missing (scripts/setup.sh test installs it)"; }
runnable() { [ -x "$1" ] || fail "$1 is not executable (chmod +x $1)"; }

# The explorer on each backend records what it reached, to be compared at the end: within
# four events with Ctrl+C, and each half of the graph, whole (scripts/win32-explore.sh).
records=(-within4 -banner-shown-whole -banner-gone-whole)
rm -f build/explorer-qt*.txt build-win32/explorer-win32*.txt

stage "formatting and scripts"
tool clang-format
tool shellcheck
mapfile -t sources < <(find app scale vcl forms tests bench resources -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}" || fail "clang-format: the sources above differ from .clang-format"
mapfile -t scripts < <(find . \( -path './build*' -o -path ./.git \) -prune -o -name '*.sh' -print | sort)
shellcheck -x -P SCRIPTDIR "${scripts[@]}" .ci/run || fail "shellcheck: the findings above"

stage "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLASGOW_BUILD_TESTS=ON >/dev/null ||
    fail "cmake could not configure build/ (above)"
cmake --build build || fail "the build (above)"
# Every test carries a label: the stages pick their tests by label.
unlabelled=$(ctest --test-dir build -N -LE . | sed -n 's/^ *Test *#[0-9]*: //p')
[ -z "$unlabelled" ] || fail "tests without a ctest label: ${unlabelled//$'\n'/ }"

stage "unit and offscreen suites"
ctest --test-dir build --output-on-failure -j "$jobs" -L 'unit|offscreen' || fail "the unit and offscreen suites (above)"

if [ "$mode" = "--quick" ]; then
    exit 0
fi

stage "the Windows build under Wine"
runnable scripts/win32-test.sh
scripts/win32-test.sh || fail "the Windows stage (above)"

stage "sanitizers"
runnable scripts/sanitize-test.sh
scripts/sanitize-test.sh || fail "the sanitizer stage (above)"

stage "one failed allocation at a time"
runnable scripts/fault-test.sh
scripts/fault-test.sh || fail "the allocation-failure test (above)"

stage "the remaining suites: $(ctest --test-dir build --print-labels | sed -n 's/^  //p' |
    grep -vxE 'unit|offscreen' | tr '\n' ' ')"
ctest --test-dir build --output-on-failure -j "$jobs" -LE 'unit|offscreen' || fail "the remaining suites (above)"

stage "the explorers of both backends"
for record in "${records[@]}"; do
    [ -f "build-win32/explorer-win32$record.txt" ] ||
        fail "the Win32 explorer left no record in build-win32/explorer-win32$record.txt"
done
for win32_record in build-win32/explorer-win32*.txt; do
    qt_record=build/explorer-qt${win32_record#build-win32/explorer-win32}
    [ -f "$qt_record" ] || fail "the Qt explorer left no record in $qt_record"
    echo "explorer on Qt:    $qt_record"
    sed 's/^/    /' "$qt_record"
    echo "explorer on Win32: $win32_record"
    if ! diff -u "$qt_record" "$win32_record"; then
        fail "the two backends reached different states or transitions (above)"
    fi
    echo "explorer: both backends reached the same states with the same transitions, line by line"
done
