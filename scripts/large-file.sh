#!/bin/sh
# sh scripts/large-file.sh [MB]: converts a generated C file of MB megabytes (default 200) with
# the optimised converter, converts the result once more and compares the two conversions (the
# round trip must give the same bytes); prints the time and the peak memory of each run. Not
# part of make test: it takes seconds and about 1 GB of memory per 200 MB of input.
set -u
. "$(dirname "$0")/env.sh"
MB=${1:-200}
BENCH_DIR=$BUILD/bench
OUT=$BUILD/large
[ -f "$BENCH_DIR/CMakeCache.txt" ] ||
  cmake -S "$ROOT" -B "$BENCH_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMARIN_BENCH=ON \
    -DVELMARIN_TESTS=OFF >/dev/null
cmake --build "$BENCH_DIR" -j "$JOBS" --target vlstruct >/dev/null || exit 1
mkdir -p "$OUT"
SRC=$OUT/large$MB.c
# Functions of ordinary shapes, numbered so that no two are alike: loops, if/else chains, a
# switch, comments, strings.
awk -v mb="$MB" 'BEGIN {
  target = mb * 1048576; bytes = 0
  printf "/* Generated source of %d MB: many small functions of ordinary shapes. */\n#include <stdio.h>\n\n", mb
  for (n = 0; bytes < target; n++) {
    s = sprintf("/* Sums the weights of the used entries of table %d. */\nstatic int count_entries_%d(const struct entry *table, size_t n)\n{\n    int total = 0;\n    for (size_t i = 0; i < n; ++i) {\n        if (table[i].flags & ENTRY_USED)\n            total += table[i].weight; /* used ones */\n        else if (table[i].name[0] == 0)\n            continue;\n        else {\n            switch (table[i].kind) {\n            case 1: total += alpha(i, %d); break;\n            default: break;\n            }\n        }\n    }\n    while (total > LIMIT_%d) total /= 2;\n    printf(\"%%d entries of \\\"%%s\\\"\\n\", total, table->name);\n    return total;\n}\n\n", n, n, n % 97, n % 13)
    printf "%s", s; bytes += length(s)
  }
}' >"$SRC" || exit 1
run() {  # label in out
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f "$1: %e s, peak %M KB" "$BENCH_DIR/bin/vlstruct" convert --user large "$2" "$3" || exit 1
  else
    "$BENCH_DIR/bin/vlstruct" convert --user large "$2" "$3" || exit 1
  fi
}
echo "$(wc -c <"$SRC") bytes in $SRC"
run "convert" "$SRC" "$OUT/large$MB.1.c"
run "convert again" "$OUT/large$MB.1.c" "$OUT/large$MB.2.c"
if cmp -s "$OUT/large$MB.1.c" "$OUT/large$MB.2.c"; then
  echo "round trip: the same $(wc -c <"$OUT/large$MB.1.c") bytes"
  rm -f "$OUT/large$MB.2.c"
else
  echo "round trip: the conversions differ ($OUT/large$MB.1.c, $OUT/large$MB.2.c)"
  exit 1
fi
