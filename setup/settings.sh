#!/bin/sh
# The settings that an installation starts with, for the installer and for `make run`: one line
# per key, "MODE<TAB>SECTION<TAB>KEY<TAB>VALUE". MODE "=" is written at every installation (the
# keys that name the installation itself), "?" only where the key is missing, so that an
# installation over an older one keeps what the user set. In values, @INSTDIR@ stands for the
# installation directory, @DOCUMENTS@ for the user's folder of documents and projects, @USERDATA@
# for the folder of the settings file (all Windows paths without a backslash at the end).
# Usage: settings.sh BIN   (BIN: the folder of the built programs; an application appears only
# where it is built)
set -u
bin=$1
line() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4"; }

line = workbench InstallDir '@INSTDIR@'
line ? workbench language deutsch
line = workbench deutsch '@INSTDIR@\corvolang.dll'
line ? workbench workdir '@DOCUMENTS@'
line ? workbench PathLocalProject '@DOCUMENTS@'
line ? workbench PathGlobalProject '@DOCUMENTS@'
line ? workbench PathTemplates '@INSTDIR@'
line ? workbench PathSamples '@INSTDIR@'
line ? workbench PathAutoSave '@USERDATA@\AUTOSAVE'

# The delivered applications, each with its language library, in the order they are loaded.
apps=""
for a in struct.dll text.dll; do [ -f "$bin/$a" ] && apps="$apps $a"; done
for a in $apps; do line ? components "$a" ''; done
for a in $apps; do
  case "$a" in
    struct.dll) line ? "$a" deutsch figide.dll ;;
    text.dll)
      line ? "$a" deutsch lexide.dll
      # The text editor offers no symbol bar of its own: its first bar is New, Open, Save;
      # undo, redo; cut, copy, paste; change case, select word; column and overwrite mode;
      # start and end of the file, go to line.
      line ? "$a" symbols '20,1000,1001,1003,-,60,61,-,25,26,40,-,27,38,-,28,33,-,22,29,39' ;;
  esac
  line ? "$a" PrintFontKeyword 'Courier New,Fett,100%'
  line ? "$a" PrintFontComment 'Times New Roman,Standard,60%'
done
# C files belong to the structogram editor (the file dialogs offer them first; the text
# editor's entries open them as text); headers, C++ files, notes, settings files and makefiles
# to the text editor, as does every file whose extension is not listed. Without the text
# editor the structogram editor takes the headers and C++ files too.
case "$apps" in
  *struct.dll*) line ? extension c 'struct.dll,0,BAK,ivs' ;;
esac
case "$apps" in
  *text.dll*) for e in h cpp hpp txt ini mak; do line ? extension "$e" 'text.dll,0,BAK,ivs'; done ;;
  *struct.dll*) for e in h cpp hpp; do line ? extension "$e" 'struct.dll,0,BAK,ivs'; done ;;
esac
