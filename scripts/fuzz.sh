#!/bin/sh
# make fuzz: builds the libFuzzer target of the C reader with clang (AddressSanitizer and
# UBSan) in its own tree and runs it for a bounded time (FUZZ_SECONDS, default 90). Inputs that
# fail are copied into langc/tests/fuzz-regressions/, where the host tests replay them.
set -u
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/deps.sh" || exit 1
FUZZ_DIR=$BUILD/fuzz
SECONDS_TO_RUN=${FUZZ_SECONDS:-90}
[ -f "$FUZZ_DIR/CMakeCache.txt" ] ||
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMARIN_FUZZ=ON -DVELMARIN_SANITIZE=ON -DVELMARIN_TESTS=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null || exit 1
cmake --build "$FUZZ_DIR" -j "$JOBS" --target langc_reader_fuzz >"$FUZZ_DIR/build.log" 2>&1 ||
  { tail -40 "$FUZZ_DIR/build.log"; exit 1; }

corpus=$FUZZ_DIR/corpus
artifacts=$FUZZ_DIR/artifacts
rm -rf "$artifacts"
mkdir -p "$corpus" "$artifacts"
# Seeds: the C fixtures (behind an options byte) and what earlier runs kept.
for f in "$ROOT"/langc/tests/fixtures/*.c; do
  seed="$corpus/seed-$(basename "$f")"
  [ -f "$seed" ] || { printf '\007' >"$seed"; cat "$f" >>"$seed"; }
done
echo "== fuzzing the C reader for $SECONDS_TO_RUN s"
cd "$FUZZ_DIR" && rm -f fuzz-*.log
"$FUZZ_DIR/bin/langc_reader_fuzz" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
  -jobs="${FUZZ_JOBS:-1}" -workers="${FUZZ_JOBS:-1}" -artifact_prefix="$artifacts/" \
  -print_final_stats=1 "$corpus" 2>"$FUZZ_DIR/fuzz.log"
status=$?
tail -25 "$FUZZ_DIR/fuzz.log"
for l in "$FUZZ_DIR"/fuzz-*.log; do [ -f "$l" ] && grep -E '^(round trip|SUMMARY)' "$l"; done
found=0
for a in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
  [ -f "$a" ] || continue
  cp "$a" "$ROOT/langc/tests/fuzz-regressions/"
  found=$((found + 1))
done
if [ $found -gt 0 ]; then
  echo "$found failing input(s) copied to langc/tests/fuzz-regressions/ (replayed by make test)"
  exit 1
fi
[ $status -eq 0 ] && echo "fuzzing found nothing"
exit $status
