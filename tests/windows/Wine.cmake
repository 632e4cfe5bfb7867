# The Windows tree's tests run under Wine (Debian's wine64): every test
# program through wine-run.sh, ctest's emulator for the programs of a
# cross-built tree, in one prefix per test run that the fixture wine_prefix
# makes first and removes last (tests/windows/CMakeLists.txt).
find_program(SORVIND_WINE wine REQUIRED)
set(SORVIND_DEFAULT_WINEPREFIX ${CMAKE_BINARY_DIR}/wine-prefix)

# A folder of this machine as the program under Wine sees it, on drive Z:.
function(sorvind_wine_path out path)
  string(REPLACE "/" "\\" path "${path}")
  set(${out} "Z:${path}" PARENT_SCOPE)
endfunction()

set(folders ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll IN LISTS SORVIND_WINDOWS_RUNTIME_DLLS)
  cmake_path(GET dll PARENT_PATH folder)
  list(APPEND folders ${folder})
endforeach()
list(REMOVE_DUPLICATES folders)
set(SORVIND_WINE_DLL_PATH "")
foreach(folder IN LISTS folders)
  sorvind_wine_path(windows_folder ${folder})
  string(APPEND SORVIND_WINE_DLL_PATH "${windows_folder};")
endforeach()
sorvind_wine_path(SORVIND_WINE_PLUGIN_PATH ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})

# Qt's offscreen platform on Windows draws with the fonts of one folder, and
# Qt ships none: without them every text would be measured in a stand-in font
# far wider than any real one. The tests of the windows there measure their
# captions in DejaVu Sans, as the Linux tree's do (fonts-dejavu-core, which
# setup.sh installs).
find_path(SORVIND_DEJAVU_FOLDER DejaVuSans.ttf
  PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
sorvind_wine_path(SORVIND_WINE_FONT_FOLDER ${SORVIND_DEJAVU_FOLDER})

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

# sorvind_under_wine(test...): the tests run after the fixture wine_prefix has
# made the prefix, and before it removes it.
function(sorvind_under_wine)
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix)
endfunction()
