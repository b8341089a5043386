#!/bin/sh
# Screenshots of the frame with five sample puzzles, cascaded and tiled:
# <build>/test-output/frame-cascade.png and frame-tile.png. Runs under Xvfb when
# xvfb-run is there (package xvfb), otherwise on the offscreen platform.
# Usage: tools/screenshots/frame-shots.sh [build-dir]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=$build/test-output
cmake --build "$build" --target test_shell_windows
mkdir -p "$out"
test=$build/tests/shell/test_shell_windows
case=fiveSamplesCascadedAndTiled
if command -v xvfb-run >/dev/null 2>&1; then
  TALVO_SHOT_DIR=$out QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$test" "$case"
else
  TALVO_SHOT_DIR=$out QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype \
    "$test" "$case"
fi
ls -l "$out"/frame-cascade.png "$out"/frame-tile.png
