; The German setup for Turmlabor on Windows: installs per machine into Program Files,
; puts Turmlabor into the Start menu, registers itself in the list of installed
; programs and brings an uninstaller that removes every file and entry it made.
; "/S" installs (and uninstalls) silently, for deploying to a whole room.
;
; scripts/build-windows.sh calls makensis with
;   -DSETTINGS=<settings.nsh>  -DAPPDIR=<the folder to install>
;   -DFILES=<files.nsh>        -DOUTFILE=<setup.exe>  -DICON=<turmlabor.ico>
; files.nsh lists the folder's files (FileList/UnFileList), so the uninstaller deletes
; exactly what was installed and nothing else.

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!ifdef SIGN
  ; The uninstaller is written inside the setup: signed before it goes in.
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include "${SETTINGS}"
!include "${FILES}"
!include "MUI2.nsh"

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

Section "Turmlabor"
  SetShellVarContext all
  SetRegView 64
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
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  SetRegView 64
  Delete "$SMPROGRAMS\Turmlabor.lnk"
  Delete "$SMPROGRAMS\Turmlabor für den Beamer (doppelte Größe).lnk"
  !insertmacro UnFileList
  Delete "$INSTDIR\Deinstallieren.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
