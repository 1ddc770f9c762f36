#!/usr/bin/env bash
# Makes the pictures of the user's guide (docs/help/*.png) again: builds the
# picture tool, runs the program's window and dialogs under Xvfb on a sample
# survey, and shrinks the pictures (at most 960 pixels wide, 64 colours) so
# that each stays a few tens of kilobytes. Run it after a change
# to the window or a dialog the guide shows, then rebuild the program, which
# carries the guide and its pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh pngquant

build=build/release
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target help-shots

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots" "$work/tmp" "$work/config"
# The sample's settings files and window settings stay out of the user's own.
TMPDIR="$work/tmp" XDG_CONFIG_HOME="$work/config" \
  xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/help-shots/help-shots" "$work/shots"

for shot in "$work"/shots/*.png; do
  name=$(basename "$shot")
  pngquant --force --strip --speed 1 64 --output "docs/help/$name" -- "$shot"
  echo "docs/help/$name: $(stat -c %s "docs/help/$name") bytes"
done
