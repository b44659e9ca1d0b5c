; The installer of Talvo Service Manager. installer/CMakeLists.txt runs
; makensis on it with these definitions:
;   PRODUCT_VERSION        the program's version, four numbers (2.0.0.0)
;   PRODUCT_VERSION_MAJOR  its first number
;   PRODUCT_VERSION_MINOR  its second number
;   STAGED_DIR             the staged program (dist/), whose files it installs
;   PROGRAM_ICON           the program's icon file
;   OUTPUT_FILE            the installer to write

Unicode true
; The program is a 64-bit one, and so is its installer: it writes the 64-bit
; registry view and the 64-bit Program Files without redirection.
Target amd64-unicode
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
; makensis warns of "setup" in the file name because Windows then treats the
; file as an installer; it is one, and asks for administrator rights anyway.
!pragma warning disable 9000

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT_NAME "Talvo Service Manager"
!define PRODUCT_PUBLISHER "Talvo Software"
!define PROGRAM_FILE "ServiceManager.exe"
!define UNINSTALLER_FILE "Uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TalvoServiceManager"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT_NAME}.lnk"

Name "${PRODUCT_NAME}"
OutFile "${OUTPUT_FILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT_NAME}"
BrandingText "${PRODUCT_NAME} ${PRODUCT_VERSION}"

VIProductVersion ${PRODUCT_VERSION}
VIFileVersion ${PRODUCT_VERSION}
VIAddVersionKey /LANG=0 ProductName "${PRODUCT_NAME}"
VIAddVersionKey /LANG=0 CompanyName "${PRODUCT_PUBLISHER}"
VIAddVersionKey /LANG=0 FileDescription "${PRODUCT_NAME} Setup"
VIAddVersionKey /LANG=0 FileVersion ${PRODUCT_VERSION}
VIAddVersionKey /LANG=0 ProductVersion ${PRODUCT_VERSION}
VIAddVersionKey /LANG=0 LegalCopyright "Copyright (C) 2026 ${PRODUCT_PUBLISHER}"

!define MUI_ICON "${PROGRAM_ICON}"
!define MUI_UNICON "${PROGRAM_ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM_FILE}"

!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderChoiceOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE English

Var upgrading

; A running program's file cannot be replaced or removed. Rather than leave
; an install half old, or files without their uninstall entry, both the
; installer and the uninstaller ask for the program to be closed, and end
; with an error (exit code 2) when it is not: a silent run ends at once.
!macro DEFINE_WAIT_UNTIL_PROGRAM_CLOSED prefix
  Function ${prefix}WaitUntilProgramClosed
    Push $0
    ${Do}
      ${IfNot} ${FileExists} "$INSTDIR\${PROGRAM_FILE}"
        ${Break}
      ${EndIf}
      ClearErrors
      FileOpen $0 "$INSTDIR\${PROGRAM_FILE}" a
      ${IfNot} ${Errors}
        FileClose $0
        ${Break}
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "${PRODUCT_NAME} is running. Close it, then choose Retry." /SD IDCANCEL IDRETRY retry
      SetErrorLevel 2
      Abort
      retry:
    ${Loop}
    Pop $0
  FunctionEnd
!macroend
!insertmacro DEFINE_WAIT_UNTIL_PROGRAM_CLOSED ""
!insertmacro DEFINE_WAIT_UNTIL_PROGRAM_CLOSED "un."

; With UAC off, or when started by a plain user who cannot elevate, the
; manifest's request is not enough: the writes under Program Files and
; HKEY_LOCAL_MACHINE would fail one by one. 740 is ERROR_ELEVATION_REQUIRED.
!macro REFUSE_WITHOUT_ADMINISTRATOR_RIGHTS
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "admin"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT_NAME} needs administrator rights." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
!macroend

Function .onInit
  !insertmacro REFUSE_WITHOUT_ADMINISTRATOR_RIGHTS
  SetShellVarContext all
  SetRegView 64
  ; An installed copy is upgraded where it is, even when another folder was
  ; asked for: a second copy would leave the first without its uninstall
  ; entry, which both would share.
  StrCpy $upgrading 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 != ""
    StrCpy $INSTDIR $0
    StrCpy $upgrading 1
  ${EndIf}
FunctionEnd

Function SkipFolderChoiceOnUpgrade
  ${If} $upgrading == 1
    Abort
  ${EndIf}
FunctionEnd

Section "-Program" ProgramSection
  Call WaitUntilProgramClosed
  SetOutPath "$INSTDIR"
  File "${STAGED_DIR}/${PROGRAM_FILE}"
  File "${STAGED_DIR}/default.cjstyles"
  File "${STAGED_DIR}/home.html"
  SetOutPath "$INSTDIR\help"
  File "${STAGED_DIR}/help/Service_Manager.chm"

  ; The shortcut starts the program in its own folder.
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER_FILE}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM_FILE}" "" "$INSTDIR\${PROGRAM_FILE}" 0 \
                 SW_SHOWNORMAL "" "Lists, starts, stops and configures the services of this computer"

  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "${PRODUCT_PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${PRODUCT_VERSION}"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" VersionMajor ${PRODUCT_VERSION_MAJOR}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" VersionMinor ${PRODUCT_VERSION_MINOR}
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\${PROGRAM_FILE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER_FILE}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER_FILE}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
  ; In kilobytes: the files above as makensis measured them.
  SectionGetSize ${ProgramSection} $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

Function un.onInit
  !insertmacro REFUSE_WITHOUT_ADMINISTRATOR_RIGHTS
  SetShellVarContext all
  SetRegView 64
FunctionEnd

; Removes the folder on the stack when it is empty. A folder just emptied can
; be held for a moment by whoever watches it (an indexer, a virus scanner, the
; shell), so an empty one is tried again for up to three seconds; one that
; holds files of the user's own stays at once.
Function un.RemoveEmptyFolder
  Exch $0
  Push $1
  Push $2
  StrCpy $1 0
  ${Do}
    RMDir "$0"
    ${DirState} "$0" $2
    ${If} $2 != 0
    ${OrIf} $1 >= 30
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; Exactly what the installer put there: a folder that holds files of the
; user's own stays, with those files.
Section "Uninstall"
  Call un.WaitUntilProgramClosed
  Delete "$INSTDIR\${PROGRAM_FILE}"
  Delete "$INSTDIR\default.cjstyles"
  Delete "$INSTDIR\home.html"
  Delete "$INSTDIR\help\Service_Manager.chm"
  Push "$INSTDIR\help"
  Call un.RemoveEmptyFolder
  Delete "$INSTDIR\${UNINSTALLER_FILE}"
  Push "$INSTDIR"
  Call un.RemoveEmptyFolder
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
