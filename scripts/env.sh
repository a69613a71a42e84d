# Common settings of the build and test scripts; sourced, not run.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${VELMARIN_BUILD:-$ROOT/build}
case "$BUILD" in /*) ;; *) BUILD=$ROOT/$BUILD ;; esac
HOST_DIR=$BUILD/host
WIN_DIR=$BUILD/win
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEPREFIX=$BUILD/wine-prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
export WINEARCH=win64

configure_host() {
  [ -f "$HOST_DIR/CMakeCache.txt" ] ||
    cmake -S "$ROOT" -B "$HOST_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMARIN_SANITIZE=ON >/dev/null
}

configure_win() {
  [ -f "$WIN_DIR/CMakeCache.txt" ] ||
    cmake -S "$ROOT" -B "$WIN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
}

build_tree() {  # dir label
  echo "== building $2"
  cmake --build "$1" -j "$JOBS" >"$1/build.log" 2>&1 && return 0
  grep -E -A4 'error|FAILED' "$1/build.log" | head -120
  echo "(whole log: $1/build.log)"
  return 1
}
