#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
# ./run.sh [FILE.lby]
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
# ccache, when present, shares compiled objects between checkouts and runs.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD"
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build/release -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)"
program=build/release/app/sondrel
if [ ! -x "$program" ]; then
  build/release/tools/sondrel-cli/sondrel-cli --help
  exit 0
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: starting the program inside a virtual X server (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$@"
fi
exec "$program" "$@"
