# The test "translations": every text of the programs is in each .ts file, and
# translated. lupdate reads the sources into a copy of each .ts (the file in
# the tree is left as it is); the test fails, naming the texts, when a copy
# then holds an entry that is unfinished (new, or left untranslated) or
# vanished (no longer in the sources), or when lupdate warns (a context it
# could not tell, so the program would look the text up in vain).
#
# PLURALS_TS_FILE, the source language's catalog, holds the texts that count
# (%n) alone: lupdate reads it with -pluralonly.
#
#   cmake -DLUPDATE=... -DSOURCES_FILE=... -DSOURCE_ROOT=... -DWORK_DIR=...
#         -DTS_FILES=a.ts;b.ts [-DPLURALS_TS_FILE=en.ts] -P CheckTranslations.cmake
foreach(variable LUPDATE SOURCES_FILE SOURCE_ROOT WORK_DIR TS_FILES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckTranslations.cmake needs -D${variable}=...")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK_DIR})
# A ";" would split an entry in a CMake list: held as another character.
string(ASCII 31 semicolon)
set(problems "")
foreach(ts IN LISTS TS_FILES PLURALS_TS_FILE)
  set(only "")
  if(ts STREQUAL "${PLURALS_TS_FILE}")
    set(only -pluralonly)
  endif()
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK_DIR}/${name})
  file(COPY_FILE ${ts} ${copy})
  execute_process(
    COMMAND ${LUPDATE} -I ${SOURCE_ROOT} @${SOURCES_FILE} -locations none -no-obsolete ${only} -ts ${copy}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    list(APPEND problems "lupdate failed on ${name}:\n${out}${err}")
    continue()
  endif()
  # What lupdate says besides its two lines of progress is a warning.
  string(REGEX REPLACE "Updating '[^\n]*'\\.\\.\\.\n" "" warnings "${out}${err}")
  string(REGEX REPLACE " *Found [^\n]*\n" "" warnings "${warnings}")
  string(REGEX REPLACE "Scanning [^\n]*\n" "" warnings "${warnings}")
  string(REGEX REPLACE "Stripping non plural forms [^\n]*\n" "" warnings "${warnings}")
  if(NOT warnings STREQUAL "")
    list(APPEND problems "lupdate warns about the sources:\n${warnings}")
  endif()
  file(READ ${copy} text)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX MATCHALL "<source>[^<]*(<byte value=\"x[0-9a-f]+\"/>[^<]*)*</source>[ \n]*<translation type=\"(unfinished|vanished|obsolete)\""
         bad "${text}")
  foreach(entry IN LISTS bad)
    string(REGEX REPLACE "^<source>(.*)</source>.*type=\"([a-z]+)\"$" "\\2: \\1" entry "${entry}")
    list(APPEND problems "${name}: ${entry}")
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  string(REPLACE "${semicolon}" ";" text "${text}")
  message(FATAL_ERROR "${text}\nThe translations are not complete: translate the texts above in "
                      "translations/*.ts (cmake --build <build> --target update_translations "
                      "puts every new text there first), or mend what lupdate warns about.")
endif()
