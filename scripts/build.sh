#!/bin/sh
# make build: configures and builds the host and the Windows tree without running anything.
# make setup (argument "setup"): only the installer, with what it installs.
set -u
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/deps.sh" || exit 1
if [ "${1:-}" = setup ]; then
  configure_win || exit 1
  echo "== building the installer"
  cmake --build "$WIN_DIR" -j "$JOBS" --target setup >"$WIN_DIR/build.log" 2>&1 ||
    { grep -E -A4 'error|FAILED' "$WIN_DIR/build.log" | head -120; exit 1; }
  echo "Installer: $WIN_DIR/velmarin-setup.exe"
  exit 0
fi
configure_host && build_tree "$HOST_DIR" "host tree" || exit 1
configure_win && build_tree "$WIN_DIR" "Windows tree" || exit 1
echo "Windows programs and libraries: $WIN_DIR/bin; installer: $WIN_DIR/velmarin-setup.exe"
