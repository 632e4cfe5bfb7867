# `cpack` in the build folder makes a Debian package of what `cmake --install`
# installs, under /usr; its library dependencies come from dpkg-shlibdeps.
# Elsewhere it makes a ZIP of the same files.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
else()
  set(CPACK_GENERATOR ZIP)
endif()
set(CPACK_PACKAGE_NAME sorvind)
set(CPACK_PACKAGE_VENDOR "the Sorvind authors")
set(CPACK_PACKAGE_CONTACT ${SORVIND_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gathers game screenshots and numbers them anew")
set(CPACK_PACKAGE_DESCRIPTION
  "A game saves every screenshot under the name of its map and a four-digit\n"
  "number, and every folder of shots numbers from 0000 again, so shots from\n"
  "different folders clash. Sorvind gathers the shots of the chosen maps from\n"
  "the chosen folders into one output folder and numbers each map's copies\n"
  "from 0000 again. The source files are only read, never changed.\n"
  ".\n"
  "The package holds the program with its window, sorvind-cli for the command\n"
  "line, and sorvind-uninstall, which removes the one setting Sorvind keeps.")
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (its buttons) in the user's language, beside the programs' own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SORVIND_HOMEPAGE})
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
