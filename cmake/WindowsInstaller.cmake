# The Windows installer (NSIS, by CPack's NSIS generator; Debian's nsis
# brings makensis) and the portable ZIP: Sorvind-<version>-win64-setup.exe and
# Sorvind-<version>-win64.zip, both of what `cmake --install` installs.
#
# The installer puts the programs into Program Files\Sorvind, a Start-menu
# folder with Sorvind and Uninstall (the program that deletes Sorvind's one
# setting) and an entry in Apps & features whose uninstaller, "Remove
# Sorvind.exe", deletes every file the installer put there. The setting is
# Uninstall.exe's to delete: asked, the uninstaller runs it; a silent
# uninstall (/S) keeps the setting and says so in its details.
# The NSIS commands below hold quotes and backslashes that must reach
# makensis as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Sorvind)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Sorvind)
set(CPACK_NSIS_PACKAGE_NAME Sorvind)
set(CPACK_NSIS_DISPLAY_NAME Sorvind)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/sorvind.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/sorvind.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME sorvind.exe)
set(CPACK_NSIS_UNINSTALL_NAME "Remove Sorvind")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit installer for 64-bit programs (NSIS makes 32-bit ones by default).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# NSIS wants backslashes in the paths it is given.
string(REPLACE "/" "\\\\" CPACK_NSIS_MUI_ICON "${CPACK_NSIS_MUI_ICON}")
string(REPLACE "/" "\\\\" CPACK_NSIS_MUI_UNIICON "${CPACK_NSIS_MUI_UNIICON}")

# The Start menu: Sorvind, Uninstall and the way to remove the program. CPack
# puts its own Uninstall.lnk (the NSIS uninstaller) last, where the user
# chose to have entries, so the entry of the program named Uninstall is
# written after it, over it.
set(CPACK_PACKAGE_EXECUTABLES sorvind Sorvind)
set(CPACK_NSIS_MENU_LINKS "Remove Sorvind.exe" "Remove Sorvind")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS [[
  IfFileExists "$SMPROGRAMS\$STARTMENU_FOLDER\Uninstall.lnk" 0 +2
    CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\Uninstall.lnk" "$INSTDIR\Uninstall.exe"
]])
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [[
  IfSilent sorvind_setting_kept
  MessageBox MB_YESNO|MB_ICONQUESTION "Sorvind keeps one setting, the last folder it showed. Delete it too?" /SD IDNO IDNO sorvind_setting_kept
  ExecWait '"$INSTDIR\Uninstall.exe"'
  Goto sorvind_setting_done
  sorvind_setting_kept:
  DetailPrint "Sorvind's setting (HKEY_CURRENT_USER\Software\Vantrel) is kept: Uninstall.exe deletes it."
  sorvind_setting_done:
]])

# The file names: one base, the installer's with -setup.
set(CPACK_PACKAGE_FILE_NAME Sorvind-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackWindows.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n"
  "  set(CPACK_PACKAGE_FILE_NAME Sorvind-${PROJECT_VERSION}-win64-setup)\n"
  "endif()\n")
