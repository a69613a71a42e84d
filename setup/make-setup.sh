#!/bin/sh
# Builds velmarin-setup.exe with NSIS from the Windows build: writes the lists of the installed
# files and of the initial settings as NSIS includes, then runs makensis on velmarin.nsi.
# Usage: make-setup.sh MAKENSIS BIN PROGRAMS OUT
#   BIN       the build's folder of programs and libraries
#   PROGRAMS  a file naming the delivered programs and libraries of BIN, one a line (written
#             by the build from its targets, so that a new library is installed without a list
#             to keep)
#   OUT       the installer to write
# Fails when a file to install is missing.
set -u
makensis=$1
bin=$(cd "$2" && pwd) || exit 1
programs=$3
out=$4
here=$(cd "$(dirname "$0")" && pwd)
gen=$(dirname "$out")/setup
mkdir -p "$gen" || exit 1

# Files of the data kind that the programs look for beside themselves: the standard key
# assignment, the symbol library and the applications' symbol assignments, the keyword files
# of the C language module, the help pages (a folder).
data="STANDARD.KAS COMMAND.SC struct.SCA text.SCA PLC.LKW PLC.UKW"

missing=""
for f in $(cat "$programs") $data help; do
  [ -e "$bin/$f" ] || missing="$missing $f"
done
if [ -n "$missing" ]; then
  echo "make-setup.sh: missing in $bin:$missing" >&2
  exit 1
fi

# dash's echo would read the backslashes of Windows paths.
say() { printf '%s\n' "$1"; }
nsis_text() { printf '%s' "$1" | sed 's/\$/$$/g; s/"/$\\"/g'; }
winname() { printf '%s' "$1" | sed 's|/|\\|g'; }

{
  say "; Written by setup/make-setup.sh from the build: the installed files."
  echo '!macro VL_PROGRAM_FILES'
  for f in $(cat "$programs") $data; do
    say "  File \"$(nsis_text "$bin/$f")\""
  done
  say "  File \"$(nsis_text "$here/LIESMICH.TXT")\""
  echo '!macroend'
  echo '!macro VL_HELP_FILES'
  (cd "$bin" && find help -type d | sort) | while read -r d; do
    say "  SetOutPath \"\$INSTDIR\\$(nsis_text "$(winname "$d")")\""
    (cd "$bin" && find "$d" -maxdepth 1 -type f | sort) | while read -r f; do
      say "  File \"$(nsis_text "$bin/$f")\""
    done
  done
  echo '  SetOutPath "$INSTDIR"'
  echo '!macroend'
  # The uninstaller removes these files by name, and a folder only when it is empty then, so
  # that what the user put there stays.
  echo '!macro VL_REMOVE_FILES'
  for f in $(cat "$programs") $data LIESMICH.TXT; do
    say "  Delete \"\$INSTDIR\\$(nsis_text "$f")\""
  done
  (cd "$bin" && find help -type f | sort) | while read -r f; do
    say "  Delete \"\$INSTDIR\\$(nsis_text "$(winname "$f")")\""
  done
  (cd "$bin" && find help -type d | sort -r) | while read -r d; do
    say "  RMDir \"\$INSTDIR\\$(nsis_text "$(winname "$d")")\""
  done
  echo '!macroend'
} >"$gen/files.nsh" || exit 1

# The initial settings (settings.sh), "?" keys only where missing.
sh "$here/settings.sh" "$bin" | {
  say "; Written by setup/make-setup.sh from setup/settings.sh: the initial settings."
  echo '!macro VL_WRITE_SETTINGS'
  tab=$(printf '\t')
  while IFS="$tab" read -r mode section key value; do
    value=$(nsis_text "$value" | sed 's/@INSTDIR@/$INSTDIR/g; s/@DOCUMENTS@/$DOCUMENTS/g;
                                      s/@USERDATA@/$UserData/g')
    case "$mode" in
      =) say "  WriteINIStr \"\$SettingsFile\" \"$section\" \"$key\" \"$value\"" ;;
      *) say "  !insertmacro VL_SETTING_ONCE \"$section\" \"$key\" \"$value\"" ;;
    esac
  done
  echo '!macroend'
} >"$gen/settings.nsh" || exit 1
# The same settings as the installation's initial settings for every other user (the starter
# takes them for a user who has none): only the keys that name no folder of one user.
sh "$here/settings.sh" "$bin" | {
  echo '!macro VL_WRITE_DEFAULTS'
  tab=$(printf '\t')
  while IFS="$tab" read -r mode section key value; do
    case "$value" in *@DOCUMENTS@* | *@USERDATA@*) continue ;; esac
    value=$(nsis_text "$value" | sed 's/@INSTDIR@/$INSTDIR/g')
    say "  WriteINIStr \"\$INSTDIR\\default.ini\" \"$section\" \"$key\" \"$value\""
  done
  echo '!macroend'
} >>"$gen/settings.nsh" || exit 1

"$makensis" -V2 -INPUTCHARSET UTF8 -DGENERATED="$gen" -DOUTFILE="$out" "$here/velmarin.nsi"
