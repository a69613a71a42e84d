#!/bin/sh
# The layers of the source tree, lowest first, and the check that every quoted include points
# down: a file may include files of its own folder (unit) and of units of a lower layer, never
# of a higher one or of another unit of its own layer. A file belongs to the unit with the
# longest matching folder; its tests/ and bench/ belong to it too. Besides, no file outside a
# win32/ folder includes a Windows header (resource scripts excepted).
# Prints each violation and fails when there is one; make test runs it first.
set -u
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT" || exit 1

# layer unit...
LAYERS='
0 platform filters
1 memobj spinctl compile layout search
2 iface
3 struct/model
4 text/buffer
5 langc
6 struct/docs struct/view
7 struct/editor text/editor
8 struct text
9 corvolang figide lexide
10 workbench
11 tools starter
12 tests
'

git ls-files -- '*.h' '*.cpp' '*.inc' '*.rc' '*.def' | awk -v layers="$LAYERS" '
  BEGIN {
    n = split(layers, lines, "\n")
    for (i = 1; i <= n; i++) {
      k = split(lines[i], w, " ")
      for (j = 2; j <= k; j++) rank[w[j]] = w[1]
    }
  }
  # The unit of a path: its longest leading folder that is a unit.
  function unit(path,   parts, k, i, prefix, best) {
    k = split(path, parts, "/")
    prefix = ""
    best = ""
    for (i = 1; i < k; i++) {
      prefix = (i == 1) ? parts[1] : prefix "/" parts[i]
      if (prefix in rank) best = prefix
    }
    return best
  }
  {
    file = $0
    from = unit(file)
    if (from == "") { print file ": in no layer (scripts/layers.sh lists them)"; bad++; next }
    windowsAllowed = (file ~ /(^|\/)win32\// || file ~ /\.rc$/)
    lineNo = 0
    while ((getline text < file) > 0) {
      lineNo++
      if (text !~ /^[ \t]*#[ \t]*include/) continue
      if (match(text, /<[^>]*>/)) {
        header = tolower(substr(text, RSTART + 1, RLENGTH - 2))
        if (!windowsAllowed && header ~ /^(windows|windowsx|commctrl|commdlg|dlgs|shellapi|shlobj|ddeml|winuser|wingdi)\.h$/) {
          print file ":" lineNo ": includes <" header "> outside a win32 folder"; bad++
        }
        continue
      }
      if (!match(text, /"[^"]*"/)) continue
      target = substr(text, RSTART + 1, RLENGTH - 2)
      if (target !~ /\//) continue  # a file beside it
      to = unit(target)
      if (to == "" || to == from) continue
      if (rank[to] > rank[from] || rank[to] == rank[from]) {
        print file ":" lineNo ": " from " (layer " rank[from] ") includes " target " of " to " (layer " rank[to] ")"
        bad++
      }
    }
    close(file)
  }
  END {
    if (bad) { print bad " include(s) against the layers"; exit 1 }
  }
'
