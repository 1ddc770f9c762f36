#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test; then builds
# again with AddressSanitizer and UndefinedBehaviorSanitizer and runs the
# tests there; then gives each fuzz target a short run.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# ccache, when present, shares compiled objects between checkouts and runs.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== include graph (floors point down, no circles)"
python3 tools/check-includes.py

echo "== release build"
cmake -S . -B build/release -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDREL_WERROR=ON >/dev/null
cmake --build build/release -j"$jobs"
(cd build/release && ctest --output-on-failure -j"$jobs" --timeout 300)

echo "== Windows file layer (mingw-w64, run under Wine)"
./tools/windows-tests.sh

echo "== sanitizer build (address, undefined)"
cmake -S . -B build/asan -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=Debug -DSONDREL_WERROR=ON -DSONDREL_SANITIZE=ON >/dev/null
cmake --build build/asan -j"$jobs"
# Qt and fontconfig keep caches until exit; leaks are checked on the core tests only.
(cd build/asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j"$jobs" --timeout 600)
ASAN_OPTIONS=detect_leaks=1 build/asan/tests/core_tests --gtest_brief=1

echo "== fuzz smoke run"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSONDREL_CORE_ONLY=ON \
  -DSONDREL_FUZZ=ON -DSONDREL_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$jobs"
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/$name
  [ -d "$seeds" ] || seeds=tests/fixtures
  "$target" -max_total_time=15 -print_final_stats=0 "$corpus" "$seeds" >build/fuzz/$name.log 2>&1 \
    || { tail -50 build/fuzz/$name.log; exit 1; }
  echo "$name: $(grep -Eo 'Done [0-9]+ runs' build/fuzz/$name.log || echo ok)"
done
echo "all tests passed"
