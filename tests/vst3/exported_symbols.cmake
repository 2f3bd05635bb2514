# Checks that a module exports exactly the VST3 entry points and nothing else.
#   cmake -DMODULE=<file> -DNM=<nm> -P exported_symbols.cmake
execute_process(COMMAND ${NM} -D --defined-only --format=posix ${MODULE}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${MODULE}")
endif()
string(REGEX MATCHALL "(^|\n)[^ \n]+" names "${listing}")
set(exported "")
foreach(name ${names})
  string(STRIP "${name}" name)
  list(APPEND exported ${name})
endforeach()
list(SORT exported)
set(expected ExitDll GetPluginFactory InitDll ModuleEntry ModuleExit)
if(NOT exported STREQUAL expected)
  message(FATAL_ERROR "exported: ${exported}; expected: ${expected}")
endif()
