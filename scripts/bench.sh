#!/bin/sh
# make bench: builds the host tree optimised with the benchmarks and runs each of them.
set -u
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/deps.sh" || exit 1
BENCH_DIR=$BUILD/bench
[ -f "$BENCH_DIR/CMakeCache.txt" ] ||
  cmake -S "$ROOT" -B "$BENCH_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMARIN_BENCH=ON \
    -DVELMARIN_TESTS=OFF >/dev/null
cmake --build "$BENCH_DIR" -j "$JOBS" || exit 1
status=0
for b in "$BENCH_DIR"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  (cd "$BENCH_DIR/bin" && "$b" ${BENCH_ARGS:-}) || status=1
done
exit $status
