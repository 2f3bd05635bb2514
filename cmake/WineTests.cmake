# Tests of the Windows cross build run under Wine: every test program and
# test discovery go through <build>/wine-run, which keeps its own prefix in
# <build>/wineprefix.
find_program(BRISVAN_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(BRISVAN_WINE64 NAMES wine64)
find_program(BRISVAN_WINESERVER NAMES wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(BRISVAN_WINESERVER NAMES wineserver)
if(NOT BRISVAN_WINE64 OR NOT BRISVAN_WINESERVER)
  message(FATAL_ERROR "wine64 not found: run scripts/setup.sh")
endif()
set(BRISVAN_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(BRISVAN_WINE_RUN "${CMAKE_BINARY_DIR}/wine-run")
set(CMAKE_CROSSCOMPILING_EMULATOR "${BRISVAN_WINE_RUN}")

# Tests find their files through Wine's drive Z:, which is the Linux root.
set(BRISVAN_TEST_DRIVE "Z:")
# Test programs are listed when the tests run (under Wine), not when built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
