# `cpack` in the build folder makes a Debian package of what `cmake --install`
# installs, under /usr; its library dependencies come from dpkg-shlibdeps.
# On Windows it makes an installer (NSIS) and a portable ZIP of the same
# files; elsewhere a ZIP. debian/ builds the same package the Debian way
# (dpkg-buildpackage); its control file is the one source of the fields all
# the packages share.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB)
elseif(WIN32)
  set(CPACK_GENERATOR NSIS ZIP)
else()
  set(CPACK_GENERATOR ZIP)
endif()

# The value of a field of debian/control, continuation lines included; the
# source package's fields come first, so a field is taken from the binary
# package's paragraph when it is there.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../debian/control sorvind_control)
string(FIND "${sorvind_control}" "\nPackage: sorvind\n" sorvind_binary_start)
string(SUBSTRING "${sorvind_control}" ${sorvind_binary_start} -1 sorvind_binary)
function(sorvind_control_field out name)
  foreach(paragraph IN ITEMS "${sorvind_binary}" "${sorvind_control}")
    if(paragraph MATCHES "\n${name}: ([^\n]*(\n [^\n]*)*)")
      set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "debian/control has no field ${name}")
endfunction()

sorvind_control_field(CPACK_PACKAGE_CONTACT Maintainer)
sorvind_control_field(CPACK_DEBIAN_PACKAGE_SECTION Section)
sorvind_control_field(CPACK_DEBIAN_PACKAGE_PRIORITY Priority)
sorvind_control_field(CPACK_DEBIAN_PACKAGE_RECOMMENDS Recommends)
# The first line is the summary; CPack indents the lines of the rest itself.
sorvind_control_field(sorvind_description Description)
string(FIND "${sorvind_description}" "\n " sorvind_body_start)
string(SUBSTRING "${sorvind_description}" 0 ${sorvind_body_start} CPACK_PACKAGE_DESCRIPTION_SUMMARY)
math(EXPR sorvind_body_start "${sorvind_body_start} + 2")
string(SUBSTRING "${sorvind_description}" ${sorvind_body_start} -1 CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(REPLACE "\n " "\n" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")

set(CPACK_PACKAGE_NAME sorvind)
set(CPACK_PACKAGE_VENDOR "the Sorvind authors")
if(NOT WIN32)  # the Windows packages hold the programs' folder itself
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# debian/changelog's first entry is this release: its version, and its date,
# which the manual pages carry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog sorvind_release LIMIT_COUNT 1)
if(NOT sorvind_release MATCHES "^sorvind \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog begins with '${sorvind_release}', not version ${PROJECT_VERSION}")
endif()

# Reproducible: every time stamp in the package is SOURCE_DATE_EPOCH, which
# defaults to the time of the release's changelog entry, as dpkg-buildpackage
# takes it. Read when cpack runs, so that the caller's value wins.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog sorvind_trailer
    REGEX "^ -- " LIMIT_COUNT 1)
  string(REGEX REPLACE "^ -- .*>  " "" sorvind_trailer "${sorvind_trailer}")
  execute_process(COMMAND date -u -d "${sorvind_trailer}" "+%s %F"
    OUTPUT_VARIABLE sorvind_release_time OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(sorvind_release_time)
  list(GET sorvind_release_time 0 sorvind_release_epoch)
  list(GET sorvind_release_time 1 sorvind_release_day)
  if(NOT sorvind_release_day STREQUAL SORVIND_RELEASE_DATE)
    message(FATAL_ERROR "debian/changelog dates the release ${sorvind_release_day}, "
      "the project ${SORVIND_RELEASE_DATE}")
  endif()
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProject.cmake)
  file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
    "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
    "  set(ENV{SOURCE_DATE_EPOCH} ${sorvind_release_epoch})\n"
    "endif()\n")
endif()
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsInstaller.cmake)
endif()
include(CPack)
