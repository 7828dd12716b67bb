; The German setup for Turmlabor on Windows: installs per machine into Program Files,
; puts Turmlabor into the Start menu, registers itself in the list of installed
; programs and brings an uninstaller that removes every file and entry it made.
; "/S" installs (and uninstalls) silently, for deploying to a whole room.
; For deployment tools: an earlier installation (also one in another folder) is removed
; first and waited for; the setup and the uninstaller refuse while Turmlabor runs; a
; file that cannot be written stops the setup; the registered silent uninstall waits
; until it is done. Exit codes: 0 done, 1 cancelled by the user, 2 failed (a file could
; not be written or removed), 3 Turmlabor is running, 4 the earlier installation could
; not be removed.
;
; scripts/make-setup.sh calls makensis with
;   -DSETTINGS=<settings.nsh>  -DFILES=<files.nsh>  -DOUTFILE=<setup.exe>
;   -DICON=<turmlabor.ico>     [-DSIGN=<the signing script>]
; files.nsh lists the folder's files (FileList/UnFileList), so the uninstaller deletes
; exactly what was installed and nothing else.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
; A file in use stops the setup (exit code 2) instead of being skipped.
AllowSkipFiles off

!ifdef SIGN
  ; The uninstaller is written inside the setup: signed before it goes in.
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include "${SETTINGS}"
!include "${FILES}"
!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Turmlabor"

Name "Turmlabor"
Caption "Turmlabor ${TURMLABOR_RELEASE} einrichten"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Turmlabor"
BrandingText "${TURMLABOR_MAKER}"
VIProductVersion "${TURMLABOR_VERSION_RECORD}"
VIAddVersionKey /LANG=1031 "ProductName" "Turmlabor"
VIAddVersionKey /LANG=1031 "CompanyName" "${TURMLABOR_MAKER}"
VIAddVersionKey /LANG=1031 "FileDescription" "Einrichtung von Turmlabor"
VIAddVersionKey /LANG=1031 "FileVersion" "${TURMLABOR_RELEASE}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${TURMLABOR_RELEASE}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "${TURMLABOR_MAKER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Turmlabor.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The program holds this mutex while it runs (also in another session).
!macro RefuseWhileRunning
  System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "Global\Turmlabor-laeuft") p .r0'
  ${If} $0 != 0
    System::Call 'kernel32::CloseHandle(p r0)'
    MessageBox MB_ICONSTOP|MB_OK "Turmlabor läuft noch. Bitte beenden Sie das Programm \
      und starten Sie dies dann erneut." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

Function un.onInit
  !insertmacro RefuseWhileRunning
FunctionEnd

; An earlier installation, wherever it is, goes first: its own uninstaller runs in its
; folder and is waited for, so that no file of it stays and one entry remains.
Function RemoveEarlierInstallation
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\Deinstallieren.exe"
    Return
  ${EndIf}
  DetailPrint "Die frühere Installation in $0 wird entfernt."
  ClearErrors
  ExecWait '"$0\Deinstallieren.exe" /S _?=$0' $1
  ${If} ${Errors}
  ${OrIf} $1 != 0
    MessageBox MB_ICONSTOP|MB_OK "Die frühere Installation in $0 konnte nicht entfernt \
      werden." /SD IDOK
    SetErrorLevel 4
    Quit
  ${EndIf}
  ; An uninstaller of an earlier version leaves its own file when it runs in place.
  Delete "$0\Deinstallieren.exe"
  RMDir "$0"
FunctionEnd

Section "Turmlabor"
  SetShellVarContext all
  SetRegView 64
  Call RemoveEarlierInstallation
  !insertmacro FileList
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortcut "$SMPROGRAMS\Turmlabor.lnk" "$INSTDIR\Turmlabor.exe" "" "$INSTDIR\Turmlabor.exe" 0
  ; The same program at double size, for a projector.
  CreateShortcut "$SMPROGRAMS\Turmlabor für den Beamer (doppelte Größe).lnk" \
    "$INSTDIR\Turmlabor-Beamer.exe" "" "$INSTDIR\Turmlabor.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Turmlabor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${TURMLABOR_RELEASE}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${TURMLABOR_MAKER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "URLInfoAbout" "http://${TURMLABOR_WEB_ADDRESS}/"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Turmlabor.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  ; For deployment tools, a command that returns when the uninstall is done, and returns
  ; 0 only when nothing of the program is left. The uninstaller runs in its folder ("_?=",
  ; rather than as a copy that returns at once) and is waited for; its own file and the
  ; folder go only after it succeeded and the program's file is gone. Each step is
  ; checked with "if", not chained with "&&": Wine's cmd runs what follows "&&" even after
  ; a program failed, and "rd" sets no error level on Windows either when it fails.
  ; Exit codes: the uninstaller's own (1 cancelled, 2 failed, 3 Turmlabor is running),
  ; or 2 when a file of the program or its folder is still there.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$SYSDIR\cmd.exe" /d /c start "" /wait "$INSTDIR\Deinstallieren.exe" /S _?=$INSTDIR& \
    (if errorlevel 3 exit 3)& (if errorlevel 2 exit 2)& (if errorlevel 1 exit 1)& \
    (if exist "$INSTDIR\Turmlabor.exe" exit 2)& del "$INSTDIR\Deinstallieren.exe"& \
    rd "$INSTDIR"& (if exist "$INSTDIR\" exit 2)& exit 0'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "$SMPROGRAMS\Turmlabor.lnk"
  Delete "$SMPROGRAMS\Turmlabor für den Beamer (doppelte Größe).lnk"
  ClearErrors
  !insertmacro UnFileList
  ${If} ${Errors}
    ; A file of the program could not be removed (in use, say): the exit code says so.
    SetErrorLevel 2
    Return
  ${EndIf}
  ; Run in its folder ("_?="), the uninstaller cannot delete its own file: whoever ran
  ; it so deletes it and the folder afterwards. A file that someone else put into the
  ; folder stays, and the folder with it.
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
