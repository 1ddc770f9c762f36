#!/usr/bin/env bash
# Builds the file layer (the one file writer, native file names, the
# temporary folder, GBK through code page 936) for 64-bit Windows with
# mingw-w64 and runs its tests under Wine. Installs the cross compiler, Wine
# and GoogleTest's sources when missing; where they cannot be had, says why
# and skips (exit 0). A failing test fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${WINDOWS_BUILD_DIR:-build/windows}
compiler=x86_64-w64-mingw32-g++-posix
wine=/usr/lib/wine/wine64
googletest=${GOOGLETEST_SOURCE:-/usr/src/googletest}

skip() {
  echo "Windows tests skipped: $*"
  exit 0
}

have_all() {
  command -v "$compiler" >/dev/null && [ -x "$wine" ] && [ -f "$googletest/CMakeLists.txt" ]
}

if ! have_all; then
  command -v apt-get >/dev/null || skip "no apt-get to install mingw-w64, Wine and GoogleTest's sources"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || skip "not root and no sudo to install mingw-w64, Wine and GoogleTest's sources"
    sudo="sudo"
  fi
  echo "Installing: g++-mingw-w64-x86-64-posix wine64 googletest"
  $sudo apt-get update -qq >/dev/null 2>&1 || true
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    g++-mingw-w64-x86-64-posix wine64 googletest >/dev/null 2>&1 \
    || skip "the packages g++-mingw-w64-x86-64-posix, wine64 and googletest could not be installed"
  have_all || skip "mingw-w64, Wine or GoogleTest's sources still missing after installing"
fi

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S tests/windows -B "$build" -G Ninja "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DGOOGLETEST_SOURCE="$googletest" >/dev/null
cmake --build "$build" -j"$(nproc)"

# A Wine prefix of our own, created on the first run (some seconds) and
# reused later. It stays outside the source tree: its drive Z: is a link to
# the root folder, which tools walking the tree would follow.
export WINEPREFIX="${SONDREL_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/sondrel-wine}"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$(dirname "$WINEPREFIX")"
[ -d "$WINEPREFIX" ] || "$wine" wineboot --init >/dev/null 2>&1 || true
"$wine" "$build/windows_tests.exe" --gtest_brief=1
