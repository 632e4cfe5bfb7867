# What the Windows programs need beside them when installed: Qt's DLLs, the
# windows platform plugin and the styles, the MinGW-w64 runtime, and Qt's own
# catalogs for the languages Sorvind has. Nothing else: the test
# windows_imports checks that every DLL an installed program or plugin imports
# is here or is one of Windows' own, and that nothing here goes unused.
if(NOT WIN32)
  return()
endif()

# The Qt this tree links (QT6_INSTALL_PREFIX comes from its Qt6Config.cmake).
set(qt ${QT6_INSTALL_PREFIX})
set(SORVIND_WINDOWS_QT_DLLS
  ${qt}/${QT6_INSTALL_BINS}/Qt6Core.dll
  ${qt}/${QT6_INSTALL_BINS}/Qt6Gui.dll
  ${qt}/${QT6_INSTALL_BINS}/Qt6Widgets.dll)
set(SORVIND_WINDOWS_PLUGINS
  platforms/qwindows.dll
  styles/qwindowsvistastyle.dll)

# The compiler's runtime, wherever this compiler keeps it.
set(SORVIND_WINDOWS_RUNTIME_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  cmake_path(NORMAL_PATH path)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
  endif()
  list(APPEND SORVIND_WINDOWS_RUNTIME_DLLS ${path})
endforeach()

install(FILES ${SORVIND_WINDOWS_QT_DLLS} ${SORVIND_WINDOWS_RUNTIME_DLLS}
  DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(plugin IN LISTS SORVIND_WINDOWS_PLUGINS)
  cmake_path(GET plugin PARENT_PATH folder)
  install(FILES ${qt}/${QT6_INSTALL_PLUGINS}/${plugin} DESTINATION ${CMAKE_INSTALL_BINDIR}/${folder})
endforeach()

# Qt's own texts (its buttons, its standard dialogs) in each language Sorvind
# is translated into, from Debian's catalogs of the same Qt version.
find_path(SORVIND_QT_CATALOGS qtbase_de.qm
  PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
foreach(ts IN LISTS SORVIND_TS_FILES)
  string(REGEX REPLACE ".*/sorvind_(.*)\\.ts$" "\\1" language "${ts}")
  install(FILES ${SORVIND_QT_CATALOGS}/qtbase_${language}.qm DESTINATION ${SORVIND_TRANSLATIONS_DIR})
endforeach()

# The compiler's runtime comes with its debugging information (most of its
# size): the installed copies go without it.
set(installed "")
foreach(dll IN LISTS SORVIND_WINDOWS_RUNTIME_DLLS)
  cmake_path(GET dll FILENAME name)
  list(APPEND installed "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}")
endforeach()
install(CODE "execute_process(COMMAND ${CMAKE_STRIP} --strip-debug ${installed} COMMAND_ERROR_IS_FATAL ANY)")
