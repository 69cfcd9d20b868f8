; The Windows installer of Pimu, built by packaging/windows/windows.cmake:
;   makensis -DVERSION=... -DSTAGE=<staged program> -DICON=pimu.ico -DOUTFILE=... pimu.nsi
; It installs pimu.exe with the game's files in Spieldateien\ beside it, a Start-menu entry and,
; when chosen, a desktop entry. Each child's list lives in %APPDATA%\Pimu, which the program
; fills on its first start; the uninstaller removes the program and leaves that folder alone.
Unicode true
; 64-bit like pimu.exe itself (and so it runs where only 64-bit Windows programs do).
Target amd64-unicode
!include "MUI2.nsh"

!define PRODUCT "Pimu"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pimu"
!define UNINSTALLER "Pimu-entfernen.exe"

Name "${PRODUCT}"
Caption "${PRODUCT} ${VERSION} einrichten"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "FileDescription" "${PRODUCT} einrichten"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Pimu-Entwickler"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Pimu ist ein Affe, der mit Kindern Vier gewinnt spielt.$\r$\n$\r$\nDieses Programm richtet Pimu auf dem Rechner ein. Die Bestenliste legt Pimu für jeden Benutzer in dessen eigenem Ordner an."
!define MUI_FINISHPAGE_RUN "$INSTDIR\pimu.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Pimu jetzt starten"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Pimu (erforderlich)" SectionProgram
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\pimu.exe"
  File "${STAGE}\Lizenz.txt"
  SetOutPath "$INSTDIR\Spieldateien"
  File /r "${STAGE}\game\*.*"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  ; The entries start the program in its own folder; it keeps each user's game elsewhere.
  SetOutPath "$INSTDIR"
  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\pimu.exe" "" "$INSTDIR\pimu.exe" 0
  CreateShortcut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} entfernen.lnk" "$INSTDIR\${UNINSTALLER}"

  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Pimu-Entwickler"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pimu.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Verknüpfung auf dem Desktop" SectionDesktop
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\pimu.exe" "" "$INSTDIR\pimu.exe" 0
SectionEnd

LangString DESC_PROGRAM ${LANG_GERMAN} "Das Spiel mit Pimus Stimme und einem Eintrag im Startmenü."
LangString DESC_DESKTOP ${LANG_GERMAN} "Ein Symbol mit Pimus Gesicht auf dem Desktop."
!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} $(DESC_PROGRAM)
  !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} $(DESC_DESKTOP)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Only what the installer put there goes: the lists in each user's %APPDATA%\Pimu stay.
Section "Uninstall"
  SetShellVarContext all
  Delete "$DESKTOP\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} entfernen.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  RMDir /r "$INSTDIR\Spieldateien"
  Delete "$INSTDIR\pimu.exe"
  Delete "$INSTDIR\Lizenz.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
SectionEnd
