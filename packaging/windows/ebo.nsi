; SPDX-FileCopyrightText: 2026 The ebo developers
; SPDX-License-Identifier: MIT
;
; ebo's installer for one user, without administrator rights:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.2.0 -DFILES=FOLDER -DICON=ebo.ico
;            -DOUTPUT=ebo-1.2.0-setup.exe ebo.nsi
; FOLDER holds what the zip holds. The uninstaller removes every file,
; shortcut and registry value this makes, and nothing else.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The same bytes from every build: no file times kept in the installer.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all
; A file that cannot be written (ebo.exe still running) is never skipped.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT ebo
!define PUBLISHER "The ebo developers"
!define UNINSTALL_KEYS "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_KEYS}\ebo"
; The folder Windows keeps for programs installed for one user; made on
; demand, so the installer may be the one that makes it.
!define USER_PROGRAMS "$LOCALAPPDATA\Programs"
!define LOCK_ENTRY "$SENDTO\ebo で施錠.lnk"
!define UNLOCK_ENTRY "$SENDTO\ebo で開錠.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTPUT}"
InstallDir "${USER_PROGRAMS}\ebo"
; Installed again, it goes where it was.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" InstallLocation
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 ProductName "${PRODUCT}"
VIAddVersionKey /LANG=0 ProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 FileVersion "${VERSION}"
VIAddVersionKey /LANG=0 CompanyName "${PUBLISHER}"
VIAddVersionKey /LANG=0 FileDescription "ebo ${VERSION} setup"
VIAddVersionKey /LANG=0 LegalCopyright "Copyright 2026 ${PUBLISHER}, MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\ebo.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\$(ReadmeFile)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

; Not the default text, which asks to close every program: nothing of the
; system is touched.
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The user's display language where it is Japanese, English otherwise, as
; the programs speak.
!insertmacro MUI_LANGUAGE English
!insertmacro MUI_LANGUAGE Japanese

LangString WelcomeText ${LANG_ENGLISH} "Setup will install ebo ${VERSION} for you alone; no administrator rights are needed.$\r$\n$\r$\nebo locks and unlocks files with a one-byte key. It is not encryption: anyone can undo it by trying the 256 keys.$\r$\n$\r$\nClick Next to continue."
LangString WelcomeText ${LANG_JAPANESE} "ebo ${VERSION} を、使っている人ひとりのためにインストールします。管理者の権限は要りません。$\r$\n$\r$\nebo は 1 バイトの鍵でファイルを施錠・開錠します。暗号化ではありません。256 通りの鍵を試せば誰でも元に戻せます。$\r$\n$\r$\n「次へ」を押して続けてください。"
LangString ReadmeFile ${LANG_ENGLISH} README-en.txt
LangString ReadmeFile ${LANG_JAPANESE} README-ja.txt
LangString Description ${LANG_ENGLISH} "Lock and unlock files with a one-byte key"
LangString Description ${LANG_JAPANESE} "1 バイトの鍵でファイルを施錠・開錠します"
LangString StillRunning ${LANG_ENGLISH} "$0 is in use. Close ebo and ebo-cli, then press Retry."
LangString StillRunning ${LANG_JAPANESE} "$0 は使用中です。ebo と ebo-cli を閉じてから、再試行を押してください。"

!macro EboFiles DO
    ${DO} ebo.exe
    ${DO} ebo-cli.exe
    ${DO} README-ja.txt
    ${DO} README-en.txt
    ${DO} LICENSE.txt
    ${DO} NOTICES.txt
!macroend

!macro InstallFile NAME
    File "${FILES}\${NAME}"
!macroend

Section
    ; What is made here, the folder and the key, goes with ebo unless
    ; something else came to it meanwhile.
    ClearErrors
    EnumRegKey $0 HKCU "${UNINSTALL_KEYS}" 0
    ${If} ${Errors}
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" MadeUninstallKeys 1
    ${EndIf}
    ${IfNot} ${FileExists} "${USER_PROGRAMS}\*.*"
        WriteRegDWORD HKCU "${UNINSTALL_KEY}" MadeProgramsFolder 1
    ${EndIf}
    SetOutPath "$INSTDIR"
    !insertmacro EboFiles "!insertmacro InstallFile"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\ebo.lnk" "$INSTDIR\ebo.exe" "" "" 0 SW_SHOWNORMAL "" "$(Description)"
    CreateDirectory "$SENDTO"
    CreateShortcut "${LOCK_ENTRY}" "$INSTDIR\ebo.exe" "--lock" "" 0 SW_SHOWNORMAL "" "$(Description)"
    CreateShortcut "${UNLOCK_ENTRY}" "$INSTDIR\ebo.exe" "--unlock" "" 0 SW_SHOWNORMAL "" "$(Description)"

    ; Where Windows lists installed programs.
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayName "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" Publisher "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\ebo.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" NoRepair 1
    SectionGetSize 0 $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" EstimatedSize $0
SectionEnd

; A program that still runs cannot be removed: asked until it is closed,
; or the uninstaller stops before anything is gone.
!macro WaitUntilClosed NAME
    StrCpy $0 "${NAME}"
    ${Do}
        ClearErrors
        ${IfNot} ${FileExists} "$INSTDIR\${NAME}"
            ${Break}
        ${EndIf}
        FileOpen $1 "$INSTDIR\${NAME}" a
        ${IfNot} ${Errors}
            FileClose $1
            ${Break}
        ${EndIf}
        ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDCANCEL`
            Abort
        ${EndIf}
    ${Loop}
!macroend

!macro RemoveFile NAME
    Delete "$INSTDIR\${NAME}"
!macroend

Section Uninstall
    !insertmacro WaitUntilClosed ebo.exe
    !insertmacro WaitUntilClosed ebo-cli.exe
    !insertmacro EboFiles "!insertmacro RemoveFile"
    Delete "$INSTDIR\uninstall.exe"
    ; Only when empty: what the user put there stays.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\ebo.lnk"
    Delete "${LOCK_ENTRY}"
    Delete "${UNLOCK_ENTRY}"
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" MadeProgramsFolder
    ${If} $0 = 1
        RMDir "${USER_PROGRAMS}"
    ${EndIf}
    ReadRegDWORD $0 HKCU "${UNINSTALL_KEY}" MadeUninstallKeys
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${If} $0 = 1
        EnumRegKey $1 HKCU "${UNINSTALL_KEYS}" 0
        EnumRegValue $2 HKCU "${UNINSTALL_KEYS}" 0
        ${If} "$1$2" == ""
            DeleteRegKey HKCU "${UNINSTALL_KEYS}"
        ${EndIf}
    ${EndIf}
SectionEnd
