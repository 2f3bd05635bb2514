# Read by cpack once per generator: the .deb installs the bundle under
# /usr/lib/vst3, the archives carry it at their top.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_BRISVAN_BUILD_DIR};Brisvan;package_system;/")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_BRISVAN_BUILD_DIR};Brisvan;package_archive;/")
endif()
