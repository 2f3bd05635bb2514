# Checks that a module exports exactly the given entry points and nothing else.
#   cmake -DMODULE=<file> -DEXPECTED=<names> -DNM=<nm> -P exported_symbols.cmake
#   cmake -DMODULE=<file.dll> -DEXPECTED=<names> -DWINDOWS=ON -DOBJDUMP=<objdump> -P ...
set(exported "")
if(WINDOWS)
  # The names of the PE export table, as objdump lists them:
  #   [Ordinal/Name Pointer] Table
  #   	[   0] ExitDll
  execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "objdump failed on ${MODULE}")
  endif()
  string(FIND "${listing}" "[Ordinal/Name Pointer] Table\n" start)
  if(start GREATER_EQUAL 0)
    string(SUBSTRING "${listing}" ${start} -1 table)
    # Brackets would keep CMake from splitting a list: drop the ordinals first.
    string(REGEX MATCH "Table\n(\t\\[ *[0-9]+\\] [^\n]+\n)*" table "${table}")
    string(REGEX REPLACE "\t\\[ *[0-9]+\\] ([^\n]+)\n" "\\1;" table "${table}")
    string(REPLACE "Table\n" "" table "${table}")
    set(exported ${table})
  endif()
else()
  execute_process(COMMAND ${NM} -D --defined-only --format=posix ${MODULE}
                  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "nm failed on ${MODULE}")
  endif()
  string(REGEX MATCHALL "(^|\n)[^ \n]+" names "${listing}")
  foreach(name ${names})
    string(STRIP "${name}" name)
    list(APPEND exported ${name})
  endforeach()
endif()
list(SORT exported)
if(NOT exported STREQUAL EXPECTED)
  message(FATAL_ERROR "exported: ${exported}; expected: ${EXPECTED}")
endif()
