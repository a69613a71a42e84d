; velmarin-setup.exe: installs Velmarin for the current user (default, into
; %LOCALAPPDATA%\Programs\Velmarin) or for every user of the machine (with administrator rights,
; into the 64-bit program files), writes the user's initial settings, creates the Start menu
; folder, associates C files with the starter, and registers its uninstaller in the list of
; programs. /S installs without dialogs, /ALLUSERS for every user, /D=folder into that folder.
; Built by make-setup.sh, which writes the lists of files and settings it includes.

Unicode true
Target amd64-unicode
; zlib: about 2 s per build for 8 MB (solid lzma: 6 s for 5 MB)
SetCompressor zlib
ManifestDPIAware true
RequestExecutionLevel highest

!ifndef GENERATED | OUTFILE
  !error "built by make-setup.sh (GENERATED, OUTFILE)"
!endif

!define PRODUCT "Velmarin"
!define VERSION "1.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmarin"
!define CLASS "VL-C-STRUCT"

Name "${PRODUCT}"
!define MUI_ICON "${__FILEDIR__}/../workbench/art/velmarin.ico"
!define MUI_UNICON "${__FILEDIR__}/../workbench/art/velmarin.ico"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh

Var SettingsFile   ; the user's settings file, as the workbench names it
Var UserData       ; its folder
Var AllUsers       ; 1: installed for every user of the machine
Var IsAdmin
Var DirFromCommandLine
Var ModeRadioUser
Var ModeRadioAll

; A settings key written only where the user's settings lack it.
!macro VL_SETTING_ONCE SECTION KEY VALUE
  ClearErrors
  ReadINIStr $0 "$SettingsFile" "${SECTION}" "${KEY}"
  ${If} ${Errors}
    WriteINIStr "$SettingsFile" "${SECTION}" "${KEY}" "${VALUE}"
  ${EndIf}
!macroend

!include "${GENERATED}/files.nsh"
!include "${GENERATED}/settings.nsh"

; ---- Pages: welcome, for whom, what, where, copying, done. ----

!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "Die Installation von Velmarin ist noch nicht abgeschlossen.$\r$\n$\r$\nMöchten Sie die Installation beenden? (Nein: mit der Installation fortfahren)"
!define MUI_UNABORTWARNING
!define MUI_WELCOMEPAGE_TITLE "Willkommen zur Installation von Velmarin"
!define MUI_WELCOMEPAGE_TEXT "Velmarin ist eine Programmierumgebung für C mit Struktogramm-Editor.$\r$\n$\r$\nDieses Programm installiert Velmarin ${VERSION} auf Ihrem Computer. Ihre Einstellungen und Ihre Tastaturbelegung bleiben erhalten, wenn Sie über eine ältere Installation installieren.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
Page custom ModePageShow ModePageLeave
!define MUI_COMPONENTSPAGE_TEXT_TOP "Wählen Sie aus, was installiert werden soll."
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Installiere auf:"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Installation abgeschlossen"
!define MUI_FINISHPAGE_TEXT "Die Installation von Velmarin wurde erfolgreich abgeschlossen.$\r$\n$\r$\nVelmarin starten Sie im Startmenü unter Velmarin oder mit dem Programm$\r$\n$INSTDIR\starter.exe"
!define MUI_FINISHPAGE_RUN "$INSTDIR\starter.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Velmarin jetzt starten"
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "German"

; ---- The settings file: VELMARIN_INI when set, else velmarin.ini in the per-user settings
; folder %APPDATA%\Velmarin; the same rule as the workbench's. ----

Function FindSettingsFile
  ReadEnvStr $SettingsFile "VELMARIN_INI"
  ${If} $SettingsFile == ""
    SetShellVarContext current
    StrCpy $SettingsFile "$APPDATA\Velmarin\velmarin.ini"
  ${EndIf}
  ${GetParent} "$SettingsFile" $UserData
FunctionEnd

; ---- A running workbench holds its files: it is ended first. ----

!macro VL_WAIT_FOR_WORKBENCH UN
  Function ${UN}WaitForWorkbench
    ${Do}
      FindWindow $0 "CORVO#001"
      ${If} $0 == 0
        Return
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Velmarin läuft noch. Beenden Sie Velmarin und wählen Sie dann Wiederholen." /SD IDCANCEL IDRETRY +3
      SetErrorLevel 2
      Quit
    ${Loop}
  FunctionEnd
!macroend
!insertmacro VL_WAIT_FOR_WORKBENCH ""
!insertmacro VL_WAIT_FOR_WORKBENCH "un."

; ---- Per user or per machine ----

Function UseMode
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

; The default folder of the chosen mode, or the one of an earlier installation of that mode;
; a folder named with /D= stays.
Function DefaultFolder
  ${If} $DirFromCommandLine == 1
    Return
  ${EndIf}
  Call UseMode
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${ElseIf} $AllUsers == 1
    StrCpy $INSTDIR "$PROGRAMFILES64\Velmarin"
  ${Else}
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Velmarin"
  ${EndIf}
FunctionEnd

Function .onInit
  StrCpy $DirFromCommandLine 0
  ${If} $INSTDIR != ""
    StrCpy $DirFromCommandLine 1
  ${EndIf}
  UserInfo::GetAccountType
  Pop $0
  StrCpy $IsAdmin 0
  ${If} $0 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}
  StrCpy $AllUsers 0
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/ALLUSERS" $2
  ${IfNot} ${Errors}
    ${If} $IsAdmin != 1
      MessageBox MB_OK|MB_ICONSTOP "Für eine Installation für alle Benutzer sind Administratorrechte nötig." /SD IDOK
      SetErrorLevel 5
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  Call DefaultFolder
FunctionEnd

Function ModePageShow
  !insertmacro MUI_HEADER_TEXT "Benutzer auswählen" "Für wen soll Velmarin installiert werden?"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 36u "Velmarin kann nur für Sie installiert werden (ohne Administratorrechte, in Ihr Benutzerprofil) oder für alle Benutzer dieses Computers (mit Administratorrechten, in den Programmordner). Die Einstellungen gehören in beiden Fällen dem einzelnen Benutzer."
  Pop $0
  ${NSD_CreateRadioButton} 10u 44u 100% 12u "Installation nur für &mich"
  Pop $ModeRadioUser
  ${NSD_CreateRadioButton} 10u 60u 100% 12u "Installation für &alle Benutzer dieses Computers"
  Pop $ModeRadioAll
  ${If} $IsAdmin != 1
    EnableWindow $ModeRadioAll 0
    ${NSD_CreateLabel} 22u 74u 100% 12u "(dafür fehlen Ihnen die Administratorrechte)"
    Pop $0
  ${EndIf}
  ${If} $AllUsers == 1
    ${NSD_Check} $ModeRadioAll
  ${Else}
    ${NSD_Check} $ModeRadioUser
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ModePageLeave
  ${NSD_GetState} $ModeRadioAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call DefaultFolder
FunctionEnd

; The destination as typed: a folder that is no full path keeps the page's Next button off
; (the installer's own check); one with a character that no file name holds is refused with
; the message, and the field keeps the focus (the installer would drop the character).
Function DirectoryLeave
  FindWindow $0 "#32770" "" $HWNDPARENT
  GetDlgItem $1 $0 1019
  ${NSD_GetText} $1 $2
  StrCpy $3 $2 "" 3
  Push $3
  Call HasBadCharacter
  Pop $3
  ${If} $3 == 1
    MessageBox MB_OK|MB_ICONEXCLAMATION "Das Verzeichnis '$2' ist ungültig."
    SendMessage $0 ${WM_NEXTDLGCTL} $1 1
    Abort
  ${EndIf}
FunctionEnd

; 1 when the string on the stack holds one of : * ? " < > |, else 0.
Function HasBadCharacter
  Exch $0
  Push $1
  Push $2
  StrCpy $2 0
  ${Do}
    StrCpy $1 $0 1 $2
    ${If} $1 == ""
      StrCpy $0 0
      ${Break}
    ${EndIf}
    ${If} $1 == ":"
    ${OrIf} $1 == "*"
    ${OrIf} $1 == "?"
    ${OrIf} $1 == '"'
    ${OrIf} $1 == "<"
    ${OrIf} $1 == ">"
    ${OrIf} $1 == "|"
      StrCpy $0 1
      ${Break}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; ---- Installing ----

Section "Programmdateien" SecProgram
  SectionIn RO
  Call WaitForWorkbench
  Call UseMode
  SetOutPath "$INSTDIR"
  SetOverwrite on
  !insertmacro VL_PROGRAM_FILES
  Delete "$INSTDIR\default.ini"
  !insertmacro VL_WRITE_DEFAULTS
  FlushINI "$INSTDIR\default.ini"
  WriteUninstaller "$INSTDIR\uninstall.exe"
SectionEnd

Section "Hilfstexte" SecHelp
  !insertmacro VL_HELP_FILES
SectionEnd

; C files: the class of Velmarin for one extension.
!macro VL_ASSOCIATE EXT
  WriteRegStr SHCTX "Software\Classes\${EXT}" "" "${CLASS}"
  WriteRegStr SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${CLASS}" ""
!macroend

; After the copying: the settings, the Start menu, the association, the list of programs.
Section "-Einstellungen und Verknüpfungen"
  Call FindSettingsFile
  CreateDirectory "$UserData"
  CreateDirectory "$UserData\AUTOSAVE"
  SetShellVarContext current
  !insertmacro VL_WRITE_SETTINGS
  FlushINI "$SettingsFile"
  Call UseMode

  CreateDirectory "$SMPROGRAMS\Velmarin"
  CreateShortcut "$SMPROGRAMS\Velmarin\Velmarin.lnk" "$INSTDIR\starter.exe" "" "$INSTDIR\velmarin.exe" 0
  CreateShortcut "$SMPROGRAMS\Velmarin\Liesmich.lnk" "$INSTDIR\LIESMICH.TXT"

  ; C files open in the workbench's structogram editor through the starter, which hands the
  ; file to a running workbench or starts one. (Once the workbench answers DDE, service
  ; Velmarin, topic System, the open verb can add ddeexec "open struct.dll %1" with
  ; application Velmarin and topic System.)
  WriteRegStr SHCTX "Software\Classes\${CLASS}" "" "Velmarin C-Struktogramm"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\velmarin.exe,0"
  WriteRegStr SHCTX "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\starter.exe" "%1"'
  !insertmacro VL_ASSOCIATE ".c"
  !insertmacro VL_ASSOCIATE ".h"
  !insertmacro VL_ASSOCIATE ".cpp"
  !insertmacro VL_ASSOCIATE ".hpp"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Velmarin"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmarin.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Velmarin"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Die Werkbank, der Struktogramm-Editor, ihre Bibliotheken, Schlüsselwortdateien und die Standard-Tastaturbelegung."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecHelp} "Die Hilfeseiten der Werkbank."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; ---- Uninstalling: what the installer put there, nothing of the user's (settings, key
; assignment, documents, files put into the installation folder). ----

; The installation was for every user when the machine's list of programs names this folder.
Function un.onInit
  StrCpy $AllUsers 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 1
  ${EndIf}
FunctionEnd

!macro VL_UNASSOCIATE EXT
  DeleteRegValue SHCTX "Software\Classes\${EXT}\OpenWithProgids" "${CLASS}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}\OpenWithProgids"
  ReadRegStr $0 SHCTX "Software\Classes\${EXT}" ""
  ${If} $0 == "${CLASS}"
    DeleteRegValue SHCTX "Software\Classes\${EXT}" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}"
!macroend

Section "Uninstall"
  Call un.WaitForWorkbench
  ${If} $AllUsers == 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Delete "$SMPROGRAMS\Velmarin\Velmarin.lnk"
  Delete "$SMPROGRAMS\Velmarin\Liesmich.lnk"
  RMDir "$SMPROGRAMS\Velmarin"

  !insertmacro VL_UNASSOCIATE ".c"
  !insertmacro VL_UNASSOCIATE ".h"
  !insertmacro VL_UNASSOCIATE ".cpp"
  !insertmacro VL_UNASSOCIATE ".hpp"
  DeleteRegKey SHCTX "Software\Classes\${CLASS}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"

  !insertmacro VL_REMOVE_FILES
  Delete "$INSTDIR\default.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
