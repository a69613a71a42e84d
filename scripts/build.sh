#!/bin/sh
# make build: configures and builds the host and the Windows tree without running anything.
set -u
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/deps.sh" || exit 1
configure_host && build_tree "$HOST_DIR" "host tree" || exit 1
configure_win && build_tree "$WIN_DIR" "Windows tree" || exit 1
echo "Windows programs and libraries: $WIN_DIR/bin"
