#!/bin/sh
# Measures the Windows build under Wine, headless: opening a C file in the workbench's
# structogram editor (or its text editor), from the hand-over to the first picture, and the
# process's growth.
#   sh scripts/wine-bench.sh <file> [rounds] [struct|text]   (the Windows tree must be built: make build)
# or the build window taking compiler output, in messages of <chunk> lines:
#   sh scripts/wine-bench.sh --build [lines] [chunk] [rounds]
set -u
. "$(dirname "$0")/env.sh"
. "$ROOT/scripts/wine.sh"
[ $# -ge 1 ] || { echo "usage: $0 <file> [rounds] [struct|text] | --build [lines] [chunk] [rounds]"; exit 2; }
[ -x "$WIN_DIR/bin/open_measure.exe" ] || { echo "build the Windows tree first (make build)"; exit 1; }
trap 'wine_stop' EXIT
trap 'exit 130' INT TERM
wine_start
if [ "$1" = "--build" ]; then
  (cd "$WIN_DIR/bin" && "$WINE" open_measure.exe "$@")
  exit
fi
file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
(cd "$WIN_DIR/bin" && "$WINE" open_measure.exe "Z:$(echo "$file" | tr / '\\')" "${2:-5}" "${3:-struct}")
