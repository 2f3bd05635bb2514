# A staged install (DESTDIR=...) must never remove anything outside the
# stage: every folder the install scripts remove before installing afresh
# is named under DESTDIR. Checked on the install scripts CMake generated.
#   cmake -DBUILD=<build folder> -P install_removals.cmake
cmake_policy(SET CMP0009 NEW)
file(GLOB_RECURSE scripts "${BUILD}/cmake_install.cmake")
set(found 0)
foreach(script ${scripts})
  file(STRINGS "${script}" removals REGEX "file\\(REMOVE_RECURSE")
  foreach(line ${removals})
    math(EXPR found "${found} + 1")
    string(FIND "${line}" "REMOVE_RECURSE \"\$ENV{DESTDIR}" underStage)
    if(underStage EQUAL -1)
      message(FATAL_ERROR "${script} removes a folder outside DESTDIR: ${line}")
    endif()
  endforeach()
endforeach()
if(found EQUAL 0)
  message(FATAL_ERROR "no removal found in ${BUILD}/cmake_install.cmake: the check reads nothing")
endif()
message(STATUS "${found} removal(s), all under DESTDIR")
