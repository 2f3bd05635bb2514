# Read by cpack once per generator: the .deb installs the bundle under
# /usr/lib/vst3, the archives carry it at their top.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_BRISVAN_BUILD_DIR};Brisvan;package_system;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_BRISVAN_BUILD_DIR};Brisvan;package_archive;/")
  # Builds for other processors named in the environment's
  # BRISVAN_PACKAGE_OTHER_BUILDS (folders separated by ":"; scripts/package.sh
  # names build/arm64) add their modules to the same bundle, each in its own
  # Contents/<arch> folder, stripped by their own tools.
  string(REPLACE ":" ";" other_builds "$ENV{BRISVAN_PACKAGE_OTHER_BUILDS}")
  foreach(build IN LISTS other_builds)
    list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${build};Brisvan;package_archive;/")
  endforeach()
endif()
