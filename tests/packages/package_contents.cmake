# Makes the build's packages with cpack and checks that each holds the
# expected files.
#   cmake -DCPACK=<cpack> -DBUILD=<build> -DOUT=<folder>
#         "-DEXPECTED=<package>|<path inside>;..." -P package_contents.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${OUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${log}")
endif()
foreach(entry ${EXPECTED})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 package)
  list(GET parts 1 path)
  if(NOT EXISTS ${OUT}/${package})
    message(FATAL_ERROR "cpack made no ${package}:\n${log}")
  endif()
  if(package MATCHES "\\.deb$")
    execute_process(COMMAND dpkg-deb --contents ${OUT}/${package} OUTPUT_VARIABLE listing)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${OUT}/${package} OUTPUT_VARIABLE listing)
  endif()
  string(FIND "${listing}" "${path}" found)
  if(found LESS 0)
    message(FATAL_ERROR "${package} does not hold ${path}:\n${listing}")
  endif()
endforeach()
