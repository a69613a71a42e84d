#!/bin/sh
# make test: builds the host and the Windows tree, runs every test of both (the Windows ones
# under Wine with an Xvfb display of their own) and closes with one line "N passed, N failed".
set -u
. "$(dirname "$0")/env.sh"
. "$ROOT/scripts/wine.sh"

"$ROOT/scripts/deps.sh" || exit 1
# An interrupted run stops at once; leaving, by any way, ends Wine and the display.
trap 'wine_stop' EXIT
trap 'exit 130' INT TERM

status=0
echo "== checking the layers of the includes"
sh "$ROOT/scripts/layers.sh" || { echo "includes against the layers"; status=1; }
configure_host && build_tree "$HOST_DIR" "host tree" || { echo "host build failed"; status=1; }
configure_win && build_tree "$WIN_DIR" "Windows tree" || { echo "Windows build failed"; status=1; }

passed=0
failed=0

# Counts the GoogleTest cases of one tree from its XML results; a test program that failed in
# ctest without reporting a failing case (a crash, a sanitizer report at exit, a timeout)
# counts as one failure of its own.
count_tree() {  # dir ctest-log
  for f in "$1"/test-results/*.xml; do
    [ -f "$f" ] || continue
    line=$(grep -m1 '<testsuites ' "$f")
    t=$(echo "$line" | sed -n 's/.* tests="\([0-9]*\)".*/\1/p')
    fl=$(echo "$line" | sed -n 's/.* failures="\([0-9]*\)".*/\1/p')
    d=$(echo "$line" | sed -n 's/.* disabled="\([0-9]*\)".*/\1/p')
    e=$(echo "$line" | sed -n 's/.* errors="\([0-9]*\)".*/\1/p')
    passed=$((passed + ${t:-0} - ${fl:-0} - ${d:-0} - ${e:-0}))
    failed=$((failed + ${fl:-0} + ${e:-0}))
  done
  for name in $(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$2" | sort -u); do
    x="$1/test-results/$name.xml"
    fx=0
    [ -f "$x" ] && fx=$(grep -m1 '<testsuites ' "$x" | sed -n 's/.* failures="\([0-9]*\)".*/\1/p')
    if [ "${fx:-0}" = 0 ]; then
      echo "!! $name ended abnormally (see the log above)"
      failed=$((failed + 1))
    fi
  done
}

run_tree() {  # dir label
  [ -f "$1/CTestTestfile.cmake" ] || return
  echo "== testing $2"
  rm -rf "$1/test-results"
  mkdir -p "$1/test-results"
  (cd "$1" && ctest -j "$JOBS" --timeout 900 --output-on-failure) >"$1/ctest.log" 2>&1
  rc=$?
  # What failed, with its output; the whole log stays in the tree.
  if [ $rc -ne 0 ]; then
    grep -E '\*\*\*|FAILED|Failure|rror' "$1/ctest.log" | head -200
    echo "(whole test log: $1/ctest.log)"
  fi
  grep -E 'tests passed' "$1/ctest.log"
  count_tree "$1" "$1/ctest.log"
}

run_tree "$HOST_DIR" "host tree"
wine_start
run_tree "$WIN_DIR" "Windows tree (Wine)"
wine_stop

[ $status -ne 0 ] && failed=$((failed + 1))
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
