# Release packages of the plug-in bundle (scripts/package.sh runs cpack):
#   Linux:   Brisvan-<version>-linux-x86_64.tar.gz and a .deb that puts the
#            bundle into /usr/lib/vst3, where hosts look for system-wide
#            plug-ins; the ARM build (aarch64) makes its own .deb, and its
#            module joins the x86-64 bundle in the archive (see
#            BrisvanCPackGenerators.cmake);
#   Windows: Brisvan-<version>-windows-x64.zip.
# The archives hold the bundle with the README and the licence, to be copied
# where hosts look (~/.vst3 on Linux, C:\Program Files\Common Files\VST3 on
# Windows). The install rules here are only for packages: a plain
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
if(NOT WIN32)
  install(TARGETS BrisvanVThree LIBRARY DESTINATION "lib/vst3/${bundle_inside}"
          COMPONENT package_system EXCLUDE_FROM_ALL)
  install(FILES COPYING DESTINATION share/doc/brisvan COMPONENT package_system EXCLUDE_FROM_ALL)
endif()

set(CPACK_PACKAGE_NAME Brisvan)
set(CPACK_PACKAGE_VENDOR "Orbrook Audio")
set(CPACK_PACKAGE_CONTACT "Orbrook Audio <support@orbrook-audio.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stereo chorus VST3 plug-in")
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
