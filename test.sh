#!/usr/bin/env bash
# Installs what is missing, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# poppler-utils: pdftotext reads the printed report's pages back.
tools/setup.sh --all poppler-utils
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)" "$@"
