# Run by cmake --install (and by cpack) after every other install rule, see
# BrisvanStripInstalled.cmake: each binary installed by this run loses its
# debug information, which goes into a file of its own under DEBUG_DIR.
#   ELF: DEBUG_DIR/.build-id/xx/yyyy.debug, found by the build id wherever
#        the binary was installed (gdb: set debug-file-directory DEBUG_DIR);
#   PE (Windows): DEBUG_DIR/<file name>.debug.
# Both carry a debug link (name and checksum) to their debug file.
#   Variables: OBJCOPY, OBJDUMP, DEBUG_DIR; CMAKE_INSTALL_MANIFEST_FILES as
#   the install script keeps it: paths below DESTDIR (cpack's .deb installs
#   into one), which are not the machine's own files of that name.
foreach(installed IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
  set(file "$ENV{DESTDIR}${installed}")
  if(IS_SYMLINK "${file}" OR IS_DIRECTORY "${file}" OR NOT EXISTS "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    set(format elf)
  elseif(magic MATCHES "^4d5a")
    set(format pe)
  else()
    continue()
  endif()
  # Already stripped (an earlier run's file left in place), or built
  # without debug information: nothing to keep.
  execute_process(COMMAND "${OBJDUMP}" -h "${file}" OUTPUT_VARIABLE sections RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT sections MATCHES "[ \t]\\.debug_info[ \t]")
    continue()
  endif()

  file(MAKE_DIRECTORY "${DEBUG_DIR}")
  get_filename_component(name "${file}" NAME)
  set(debug_file "${DEBUG_DIR}/${name}.debug")
  if(format STREQUAL "elf")
    string(RANDOM LENGTH 12 token)
    set(note "${DEBUG_DIR}/build-id-${token}")
    execute_process(COMMAND "${OBJCOPY}" -O binary --only-section=.note.gnu.build-id "${file}" "${note}"
                    RESULT_VARIABLE status)
    file(READ "${note}" bytes HEX)
    file(REMOVE "${note}")
    # The note: name size, id size, type (four bytes each), "GNU\0", the id.
    string(SUBSTRING "${bytes}" 32 -1 id)
    string(LENGTH "${id}" id_length)
    if(NOT status EQUAL 0 OR id_length LESS 4)
      message(FATAL_ERROR "${file} has no build id: its debug information would have no name")
    endif()
    string(SUBSTRING "${id}" 0 2 id_head)
    string(SUBSTRING "${id}" 2 -1 id_rest)
    set(debug_file "${DEBUG_DIR}/.build-id/${id_head}/${id_rest}.debug")
  endif()
  get_filename_component(debug_folder "${debug_file}" DIRECTORY)
  file(MAKE_DIRECTORY "${debug_folder}")
  execute_process(COMMAND "${OBJCOPY}" --only-keep-debug "${file}" "${debug_file}" RESULT_VARIABLE status)
  if(status EQUAL 0)
    execute_process(COMMAND "${OBJCOPY}" --strip-debug --strip-unneeded "--add-gnu-debuglink=${debug_file}" "${file}"
                    RESULT_VARIABLE status)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "could not move the debug information of ${file} to ${debug_file}")
  endif()
  file(SIZE "${file}" stripped)
  file(SIZE "${debug_file}" kept)
  file(RELATIVE_PATH shown "${DEBUG_DIR}" "${debug_file}")
  message(STATUS "Stripped: ${file} (${stripped} bytes; debug information: ${shown}, ${kept} bytes)")
endforeach()
