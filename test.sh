#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# poppler-utils: pdftotext reads the printed report's pages back. xvfb, openbox,
# xdotool, wmctrl, x11-utils: the tests under tests/x11/ run on an X server of
# their own with a window manager, typing and clicking as a user does.
tools/setup.sh --all poppler-utils xvfb openbox xdotool wmctrl x11-utils
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" "$@"
