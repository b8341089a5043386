#!/bin/sh
# Makes the README's pictures from the real windows, offscreen.
# Usage: tools/screenshots/make-screenshots.sh [BUILD_DIR] (default: build)
set -eu
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
cmake --build "$build" --target talvo-screenshots
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts/truetype \
  "$build/tools/screenshots/talvo-screenshots" "$top/examples" "$top/docs/screenshots"
