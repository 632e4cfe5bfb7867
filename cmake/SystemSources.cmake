# sorvind_system_sources(target [WINDOWS files...] [POSIX files...]
#                        [LINUX files...] [OTHER_POSIX files...])
# Adds to a target the files that only some systems build: WINDOWS on Windows;
# POSIX on every other system, with LINUX on Linux and OTHER_POSIX elsewhere
# (macOS, the BSDs).
#
# A tree builds one system's files only, so each call also records every file
# with whether a Windows build compiles it (global property
# SORVIND_SYSTEM_SOURCES, entries "target|windows|path" or
# "target|not-windows|path"): the portability check (tests/portability)
# type-checks the Windows files, which this tree never compiles, and leaves out
# the ones a Windows build does not have.
function(sorvind_system_sources target)
  cmake_parse_arguments(ARG "" "" "WINDOWS;POSIX;LINUX;OTHER_POSIX" ${ARGN})
  if(WIN32)
    set(chosen ${ARG_WINDOWS})
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(chosen ${ARG_POSIX} ${ARG_LINUX})
  else()
    set(chosen ${ARG_POSIX} ${ARG_OTHER_POSIX})
  endif()
  if(chosen)
    target_sources(${target} PRIVATE ${chosen})
  endif()

  set(records "")
  foreach(file IN LISTS ARG_WINDOWS)
    cmake_path(ABSOLUTE_PATH file NORMALIZE)
    list(APPEND records "${target}|windows|${file}")
  endforeach()
  foreach(file IN LISTS ARG_POSIX ARG_LINUX ARG_OTHER_POSIX)
    cmake_path(ABSOLUTE_PATH file NORMALIZE)
    list(APPEND records "${target}|not-windows|${file}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY SORVIND_SYSTEM_SOURCES ${records})
endfunction()
