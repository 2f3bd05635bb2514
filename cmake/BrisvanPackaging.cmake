# Release packages of the plug-in bundle (scripts/package.sh runs cpack):
#   Linux:   Brisvan-<version>-linux-x86_64.tar.gz and a .deb that puts the
#            bundles into /usr/lib/vst3 and /usr/lib/lv2, where hosts look
#            for system-wide plug-ins; the ARM build (aarch64) makes its own
#            .deb of both bundles, and its module joins the x86-64 VST3
#            bundle in the archive (see BrisvanCPackGenerators.cmake);
#   Windows: Brisvan-<version>-windows-x64.zip.
# The archives hold the bundles with the README and the licence, to be copied
# where hosts look (~/.vst3 and ~/.lv2 on Linux, C:\Program Files\Common
# Files\VST3 on Windows). The install rules here are only for packages: a plain
# `cmake --install` leaves them out.
if(NOT TARGET BrisvanVThree)
  return()
endif()

# cpack builds nothing itself beyond what the rules install
# (scripts/package.sh builds the bundle first).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(bundle_inside "BrisvanVThree.vst3/Contents/${BRISVAN_VST3_ARCH}")
install(TARGETS BrisvanVThree LIBRARY DESTINATION "${bundle_inside}"
        COMPONENT package_archive EXCLUDE_FROM_ALL)
install(FILES README.md COPYING DESTINATION . COMPONENT package_archive EXCLUDE_FROM_ALL)
# The preset library: written by this build's preset-library tool, or on
# Windows by the native build's. The archives carry it in Presets/ with a
# note on where it goes; the .deb puts it where hosts look for presets
# shared by every user.
if(BRISVAN_VST3_PRESET_DIR)
  set(preset_inside "Orbrook Audio/BrisvanV0030")
  if(WIN32)
    set(preset_note "${PROJECT_SOURCE_DIR}/project_source/resources/presets-windows.txt")
  else()
    set(preset_note "${PROJECT_SOURCE_DIR}/project_source/resources/presets-linux.txt")
    install(DIRECTORY "${BRISVAN_VST3_PRESET_DIR}/" DESTINATION "share/vst3/presets/${preset_inside}"
            COMPONENT package_system EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.vstpreset")
  endif()
  install(DIRECTORY "${BRISVAN_VST3_PRESET_DIR}/" DESTINATION "Presets/${preset_inside}"
          COMPONENT package_archive EXCLUDE_FROM_ALL FILES_MATCHING PATTERN "*.vstpreset")
  install(FILES "${preset_note}" DESTINATION Presets RENAME README.txt COMPONENT package_archive EXCLUDE_FROM_ALL)
endif()
if(NOT WIN32)
  install(TARGETS BrisvanVThree LIBRARY DESTINATION "lib/vst3/${bundle_inside}"
          COMPONENT package_system EXCLUDE_FROM_ALL)
  install(FILES COPYING DESTINATION share/doc/brisvan COMPONENT package_system EXCLUDE_FROM_ALL)
endif()
# The LV2 bundle: its binaries (stripped like the module) and its Turtle.
# A bundle holds one processor's binaries: the ARM build's goes into its own
# .deb only, not into the x86-64 archive it adds its VST3 module to.
if(TARGET brisvan_lv2)
  set(lv2_binaries brisvan_lv2)
  if(TARGET brisvan_lv2_ui)
    list(APPEND lv2_binaries brisvan_lv2_ui)
  endif()
  set(lv2_components package_system)
  set(lv2_destinations lib/lv2/Brisvan.lv2)
  if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    list(APPEND lv2_components package_archive)
    list(APPEND lv2_destinations Brisvan.lv2)
  endif()
  foreach(component destination IN ZIP_LISTS lv2_components lv2_destinations)
    install(TARGETS ${lv2_binaries} LIBRARY DESTINATION ${destination} COMPONENT ${component} EXCLUDE_FROM_ALL)
    install(FILES ${BRISVAN_LV2_TURTLE_FILES} DESTINATION ${destination} COMPONENT ${component} EXCLUDE_FROM_ALL)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME Brisvan)
set(CPACK_PACKAGE_VENDOR "Orbrook Audio")
set(CPACK_PACKAGE_CONTACT "Orbrook Audio <support@orbrook-audio.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo chorus VST3 and LV2 plug-in")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
# Stripped by the install step itself, which keeps the debug information
# (BrisvanStripInstalled.cmake).
set(CPACK_STRIP_FILES FALSE)
set(CPACK_PACKAGE_CHECKSUM SHA256)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_GENERATOR DEB)
  set(CPACK_SYSTEM_NAME linux-aarch64)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
else()
  set(CPACK_GENERATOR "TGZ;DEB")
  set(CPACK_SYSTEM_NAME linux-x86_64)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()
if(NOT WIN32)
  set(CPACK_DEBIAN_PACKAGE_NAME brisvan)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION sound)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://orbrook-audio.example")
endif()
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-${CPACK_SYSTEM_NAME}")
# Each generator picks its own install rules (see the file).
set(CPACK_BRISVAN_BUILD_DIR "${CMAKE_BINARY_DIR}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/BrisvanCPackGenerators.cmake")
include(CPack)
