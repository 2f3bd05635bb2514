# vst3host.exe under Wine, run as a user runs it (through wine-run, with
# paths on Wine's drive Z:).
find_program(SOX sox REQUIRED)
add_test(NAME WindowsHost.NonAsciiPaths
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/non_ascii_paths_windows_test.sh ${BRISVAN_WINE_RUN}
                 $<TARGET_FILE:vst3host> ${BRISVAN_VST3_BUNDLE} ${CMAKE_CURRENT_BINARY_DIR}/non-ascii-paths)

# The same render on Linux and Windows, when a Linux release build is there
# to compare with (scripts/build.sh --windows names build/release).
if(BRISVAN_NATIVE_BUILD)
  add_test(NAME WindowsHost.RendersLikeLinux
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/render_like_linux_windows_test.sh ${BRISVAN_WINE_RUN}
                   $<TARGET_FILE:vst3host> ${BRISVAN_VST3_BUNDLE} ${BRISVAN_NATIVE_BUILD}
                   ${CMAKE_CURRENT_BINARY_DIR}/render-like-linux)
  set_tests_properties(WindowsHost.RendersLikeLinux PROPERTIES SKIP_RETURN_CODE 77)
endif()

# Crafted sound files, presets and command lines, as on Linux; with a Linux
# release build, its 16/24-bit files compared byte for byte.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME WindowsHost.CraftedInputs
         COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/crafted_inputs_test.py
                 --wine ${BRISVAN_WINE_RUN} --host $<TARGET_FILE:vst3host> --brisvan ${BRISVAN_VST3_BUNDLE}
                 --gain ${CMAKE_CURRENT_BINARY_DIR}/HostTestGain.vst3 --work ${CMAKE_CURRENT_BINARY_DIR}/crafted-inputs
                 --native "${BRISVAN_NATIVE_BUILD}")

# The editor in a Windows window under Wine, pictured like the Linux one.
if(BRISVAN_NATIVE_BUILD)
  add_test(NAME WindowsHost.EditorLooksLikeLinux
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/editor_screenshot_windows_test.sh ${BRISVAN_WINE_RUN}
                   ${BRISVAN_WINESERVER} ${BRISVAN_WINEPREFIX} $<TARGET_FILE:vst3host> ${BRISVAN_VST3_BUNDLE}
                   ${BRISVAN_NATIVE_BUILD} $<TARGET_FILE:png-compare> ${CMAKE_CURRENT_BINARY_DIR}/editor-screenshot)
  set_tests_properties(WindowsHost.EditorLooksLikeLinux PROPERTIES SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
endif()
