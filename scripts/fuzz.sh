#!/bin/sh
# make fuzz: builds the libFuzzer targets with clang (AddressSanitizer and UBSan) in their own
# tree and runs each for a bounded time (FUZZ_SECONDS, default 90): the C reader (any bytes
# read, written, read again), the older formats (opened, saved as C, opened again), the key
# assignment files (read, written, read again) and the DDE requests with the symbol library
# (read; a request taken is a safe one). Inputs that fail are copied into the fuzz-regressions/
# folders of langc/tests, struct/tests and workbench/tests (fuzz-regressions-dde for the DDE
# requests).
set -u
. "$(dirname "$0")/env.sh"
"$ROOT/scripts/deps.sh" || exit 1
FUZZ_DIR=$BUILD/fuzz
SECONDS_TO_RUN=${FUZZ_SECONDS:-90}
[ -f "$FUZZ_DIR/CMakeCache.txt" ] ||
  CC=clang CXX=clang++ cmake -S "$ROOT" -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMARIN_FUZZ=ON -DVELMARIN_SANITIZE=ON -DVELMARIN_TESTS=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null || exit 1
cmake --build "$FUZZ_DIR" -j "$JOBS" --target langc_reader_fuzz struct_old_formats_fuzz workbench_keyfile_fuzz workbench_dde_fuzz \
  search_pattern_fuzz \
  >"$FUZZ_DIR/build.log" 2>&1 || { tail -40 "$FUZZ_DIR/build.log"; exit 1; }

# Runs one target for the time, seeded from its folder, and copies failing inputs into the
# folder of regressions that make test replays.
found=0
status=0
fuzz_target() {  # name seed-corpus regressions
  corpus=$FUZZ_DIR/corpus-$1
  artifacts=$FUZZ_DIR/artifacts-$1
  rm -rf "$artifacts"
  mkdir -p "$artifacts"
  echo "== fuzzing $1 for $SECONDS_TO_RUN s"
  (cd "$FUZZ_DIR" && rm -f fuzz-*.log &&
    "$FUZZ_DIR/bin/$1" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
      -jobs="${FUZZ_JOBS:-1}" -workers="${FUZZ_JOBS:-1}" -artifact_prefix="$artifacts/" \
      -print_final_stats=1 "$corpus" 2>"$FUZZ_DIR/fuzz-$1.out")
  [ $? -eq 0 ] || status=1
  tail -25 "$FUZZ_DIR/fuzz-$1.out"
  for l in "$FUZZ_DIR"/fuzz-*.log; do [ -f "$l" ] && grep -E '^(round trip|old formats|SUMMARY)' "$l"; done
  for a in "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-*; do
    [ -f "$a" ] || continue
    cp "$a" "$3/"
    found=$((found + 1))
  done
}

# Seeds of the C reader: the C fixtures (behind an options byte) and what earlier runs kept.
mkdir -p "$FUZZ_DIR/corpus-langc_reader_fuzz" "$FUZZ_DIR/corpus-struct_old_formats_fuzz"
for f in "$ROOT"/langc/tests/fixtures/*.c; do
  [ "$(wc -c <"$f")" -le 4096 ] || continue
  seed="$FUZZ_DIR/corpus-langc_reader_fuzz/seed-$(basename "$f")"
  [ -f "$seed" ] || { printf '\007' >"$seed"; cat "$f" >>"$seed"; }
done
# Seeds of the older formats: their fixture files.
cp "$ROOT"/struct/tests/formats/*.stg "$FUZZ_DIR/corpus-struct_old_formats_fuzz/"
fuzz_target langc_reader_fuzz "" "$ROOT/langc/tests/fuzz-regressions"
fuzz_target struct_old_formats_fuzz "" "$ROOT/struct/tests/fuzz-regressions"
# Seeds of the key files: the standard file.
mkdir -p "$FUZZ_DIR/corpus-workbench_keyfile_fuzz" "$ROOT/workbench/tests/fuzz-regressions"
cp "$ROOT/workbench/STANDARD.KAS" "$FUZZ_DIR/corpus-workbench_keyfile_fuzz/"
fuzz_target workbench_keyfile_fuzz "" "$ROOT/workbench/tests/fuzz-regressions"
# Seeds of the DDE requests: a good request and the symbol library.
mkdir -p "$FUZZ_DIR/corpus-workbench_dde_fuzz" "$ROOT/workbench/tests/fuzz-regressions-dde"
printf 'open struct.dll "C:\\SRC\\Mit Blank\\PROG.C"' >"$FUZZ_DIR/corpus-workbench_dde_fuzz/open"
cp "$ROOT/workbench/COMMAND.SC" "$FUZZ_DIR/corpus-workbench_dde_fuzz/"
fuzz_target workbench_dde_fuzz "" "$ROOT/workbench/tests/fuzz-regressions-dde"
# Seeds of the regular expressions: the inputs kept from earlier runs.
mkdir -p "$FUZZ_DIR/corpus-search_pattern_fuzz"
cp "$ROOT"/search/tests/fuzz-regressions/* "$FUZZ_DIR/corpus-search_pattern_fuzz/"
fuzz_target search_pattern_fuzz "" "$ROOT/search/tests/fuzz-regressions"
if [ $found -gt 0 ]; then
  echo "$found failing input(s) copied to the fuzz-regressions folders (replayed by make test)"
  exit 1
fi
[ $status -eq 0 ] && echo "fuzzing found nothing"
exit $status
