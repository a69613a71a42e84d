#!/bin/sh
# make run: builds what is missing of the Windows tree, prepares a Wine prefix and a settings
# file that names the built libraries, and starts the workbench under Wine in a Wine virtual
# desktop: on the user's display when $DISPLAY answers, otherwise on an Xvfb display of its
# own (whose number is printed, for screenshots). Returns when the workbench ends.
set -u
. "$(dirname "$0")/env.sh"
. "$ROOT/scripts/wine.sh"

"$ROOT/scripts/deps.sh" || exit 1
# Title-bar glyphs (marlett), the Windows font names, and ImageMagick's import for
# screenshots of a virtual display; only a look, so a failure is no stop.
extras="fonts-wine fonts-liberation imagemagick"
missing=""
for p in $extras; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing >/dev/null 2>&1 ||
      echo "(could not install$missing; the workbench runs without them)"
  else
    echo "(for the proper fonts and screenshots: sudo apt-get install -y --no-install-recommends$missing)"
  fi
fi

configure_win || exit 1
if ! build_tree "$WIN_DIR" "Windows tree"; then
  # Something else of the tree does not build: the workbench may still run with what does.
  echo "== the whole tree did not build; building the workbench alone"
  cmake --build "$WIN_DIR" -j "$JOBS" --target velmarin corvolang >>"$WIN_DIR/build.log" 2>&1 || exit 1
  cmake --build "$WIN_DIR" -j "$JOBS" --target struct figide text lexide >>"$WIN_DIR/build.log" 2>&1
  cmake --build "$WIN_DIR" -j "$JOBS" --target testapp_a >>"$WIN_DIR/build.log" 2>&1
fi
BIN=$WIN_DIR/bin
winpath() { echo "Z:$1" | sed 's|/|\\|g'; }

# The settings file of make run: kept between runs (window place, recently used files); the
# library paths are those of this build. One written before the structogram editor was built
# (it names only the tests' recording application), or before the text editor was, is written
# anew.
RUN_DIR=$BUILD/run
mkdir -p "$RUN_DIR"
INI=$RUN_DIR/velmarin.ini
if [ -f "$INI" ] && [ -f "$BIN/struct.dll" ] && ! grep -q '^struct.dll=' "$INI"; then
  rm -f "$INI"
fi
if [ -f "$INI" ] && [ -f "$BIN/text.dll" ] && ! grep -q '^text.dll=' "$INI"; then
  rm -f "$INI"
fi
if [ ! -f "$INI" ]; then
  # The installer's initial settings (setup/settings.sh) with this build's folder as the
  # installation; without a delivered application the tests' recording application, so that
  # documents can be opened and looked at.
  {
    sh "$ROOT/setup/settings.sh" "$BIN"
    if [ ! -f "$BIN/struct.dll" ] && [ ! -f "$BIN/text.dll" ] && [ -f "$BIN/testapp_a.dll" ]; then
      printf '?\tcomponents\ttestapp_a.dll\t\n'
      printf '?\ttestapp_a.dll\t%s\t%s\n' deutsch corvolang.dll tag A rename struct.dll
    fi
  } | INST="$(winpath "$BIN")" DATA="$(winpath "$RUN_DIR")" awk -F '\t' '
    function put(s, from, to,   out, i) {
      out = ""
      while ((i = index(s, from)) > 0) { out = out substr(s, 1, i - 1) to; s = substr(s, i + length(from)) }
      return out s
    }
    {
      inst = ENVIRON["INST"]; data = ENVIRON["DATA"]
      v = put(put(put($4, "@INSTDIR@", inst), "@DOCUMENTS@", data), "@USERDATA@", data)
      if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 }
      body[$2] = body[$2] $3 "=" v "\r\n"
    }
    END { for (i = 1; i <= n; i++) printf "[%s]\r\n%s", order[i], body[order[i]] }
  ' >"$INI"
  mkdir -p "$RUN_DIR/AUTOSAVE"
  echo "== settings file $INI"
fi
# Without files named, the sample C file opens as a structogram (a copy, so that saving it
# leaves the sources alone).
if [ $# -eq 0 ] && [ -f "$BIN/struct.dll" ]; then
  [ -f "$RUN_DIR/beispiel.c" ] || cp "$ROOT/struct/sample/beispiel.c" "$RUN_DIR/beispiel.c"
  set -- "$(winpath "$RUN_DIR/beispiel.c")"
fi
export VELMARIN_INI="$(winpath "$INI")"

# A display of the user's: set and answering (where xdpyinfo exists to ask).
display_answers() {
  [ -n "${DISPLAY:-}" ] || return 1
  command -v xdpyinfo >/dev/null 2>&1 || return 0
  xdpyinfo >/dev/null 2>&1
}

wine_prefix
if ! display_answers; then
  start_xvfb
  echo "== no display of yours answers: the workbench runs on the virtual display $DISPLAY"
  echo "   (screenshot: import -display $DISPLAY -window root shot.png)"
fi
# An interrupted run stops at once; leaving, by any way, ends Wine and the display. Wine runs
# in the background and the shell waits for it, so that a signal reaches the trap at once
# (the shell would run it only after a foreground Wine had ended).
trap 'wine_stop' EXIT
trap 'exit 130' INT TERM
"$WINESERVER" -p
echo "== starting the workbench (settings: $INI)"
cd "$BIN" || exit 1
"$WINE" explorer "/desktop=Velmarin,1280x960" "$(winpath "$BIN/velmarin.exe")" "$@" \
  </dev/null >"$RUN_DIR/wine.log" 2>&1 &
wait $!
