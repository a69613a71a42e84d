# Wine prefix and display for the Windows programs; sourced after env.sh.
# wine_start: creates the prefix inside the build tree if needed (no network, no dialogs),
# starts a persistent wineserver and an Xvfb display; wine_stop ends both.

XVFB_PID=""

wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    # Without a window manager every hide or destroy of a top-level window costs seconds.
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    "$WINESERVER" -w
  fi
  wine_fonts
}

# Title-bar buttons need Wine's marlett font in the prefix; the Windows fonts the workbench
# asks for (Arial, Courier New) are taken from the metric-compatible Liberation fonts. Each
# where installed (fonts-wine, fonts-liberation).
wine_fonts() {
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$fonts/"
  fi
  [ -f "$WINEPREFIX/.velmarin-fonts" ] && return
  [ -d /usr/share/fonts/truetype/liberation ] || return
  key='HKCU\Software\Wine\Fonts\Replacements'
  "$WINE" reg add "$key" /v Arial /d "Liberation Sans" /f </dev/null >/dev/null 2>&1
  "$WINE" reg add "$key" /v "Courier New" /d "Liberation Mono" /f </dev/null >/dev/null 2>&1
  "$WINE" reg add "$key" /v "Times New Roman" /d "Liberation Serif" /f </dev/null >/dev/null 2>&1
  touch "$WINEPREFIX/.velmarin-fonts"
}

# Two test runs that start at the same moment may pick the same free number: the second
# Xvfb then ends at once, and its run must not use the first one's display (which goes when
# that run ends). So the display counts only while our own Xvfb still runs; else the next
# number is tried.
start_xvfb() {
  n=90
  while :; do
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB_PID=$!
    i=0
    while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    sleep 0.2
    kill -0 "$XVFB_PID" 2>/dev/null && break
    wait "$XVFB_PID" 2>/dev/null
    n=$((n + 1))
  done
  export DISPLAY=":$n"
}

wine_start() {
  wine_prefix
  start_xvfb
  "$WINESERVER" -p
  "$WINE" wineboot </dev/null >/dev/null 2>&1
}

wine_stop() {
  "$WINESERVER" -k 2>/dev/null
  "$WINESERVER" -w 2>/dev/null
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
  fi
}
