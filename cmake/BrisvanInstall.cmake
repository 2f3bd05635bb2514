# cmake --install: the plug-in bundles where hosts look for them, and the
# command-line tools where a user's shell finds them. All default to the
# user's own folders (~/.vst3, ~/.lv2 and ~/.local/bin); pass
# -DCMAKE_INSTALL_PREFIX=..., -DBRISVAN_VST3_INSTALL_DIR=... and
# -DBRISVAN_LV2_INSTALL_DIR=... to change them.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT AND NOT WIN32 AND DEFINED ENV{HOME})
  set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix (tools go to its bin folder)" FORCE)
endif()
if(WIN32)
  set(default_vst3_dir "$ENV{CommonProgramFiles}/VST3")
elseif(DEFINED ENV{HOME})
  set(default_vst3_dir "$ENV{HOME}/.vst3")
else()
  set(default_vst3_dir "${CMAKE_INSTALL_PREFIX}/lib/vst3")
endif()
set(BRISVAN_VST3_INSTALL_DIR "${default_vst3_dir}" CACHE PATH "Folder the plug-in bundle is installed into")

if(TARGET BrisvanVThree)
  # Installed afresh, so that no file of an older bundle stays behind; under
  # DESTDIR when one is given, so that a staged install never touches the
  # bundle a user has installed.
  install(CODE "file(REMOVE_RECURSE \"\$ENV{DESTDIR}${BRISVAN_VST3_INSTALL_DIR}/BrisvanVThree.vst3\")")
  install(DIRECTORY "${BRISVAN_VST3_BUNDLE}" DESTINATION "${BRISVAN_VST3_INSTALL_DIR}" USE_SOURCE_PERMISSIONS)
endif()
# The preset library, where the VST 3 documentation puts a user's presets
# on Linux (hosts list them in their preset browsers). Only the library's
# own files are written: presets the user saved there stay. (Windows users
# get them from the package, with a note on where they go.)
if(TARGET brisvan_vst3_presets AND NOT WIN32)
  if(DEFINED ENV{HOME})
    set(default_preset_dir "$ENV{HOME}/.vst3/presets")
  else()
    set(default_preset_dir "${CMAKE_INSTALL_PREFIX}/share/vst3/presets")
  endif()
  set(BRISVAN_VST3_PRESET_INSTALL_DIR "${default_preset_dir}/Orbrook Audio/BrisvanV0030" CACHE PATH
      "Folder the .vstpreset files of the preset library are installed into")
  install(DIRECTORY "${BRISVAN_VST3_PRESET_DIR}/" DESTINATION "${BRISVAN_VST3_PRESET_INSTALL_DIR}"
          FILES_MATCHING PATTERN "*.vstpreset")
endif()
if(TARGET brisvan_lv2)
  if(DEFINED ENV{HOME})
    set(default_lv2_dir "$ENV{HOME}/.lv2")
  else()
    set(default_lv2_dir "${CMAKE_INSTALL_PREFIX}/lib/lv2")
  endif()
  set(BRISVAN_LV2_INSTALL_DIR "${default_lv2_dir}" CACHE PATH "Folder the LV2 bundle is installed into")
  # Installed afresh, under DESTDIR when one is given.
  install(CODE "file(REMOVE_RECURSE \"\$ENV{DESTDIR}${BRISVAN_LV2_INSTALL_DIR}/Brisvan.lv2\")")
  install(DIRECTORY "${BRISVAN_LV2_BUNDLE_DIR}" DESTINATION "${BRISVAN_LV2_INSTALL_DIR}" USE_SOURCE_PERMISSIONS)
endif()
foreach(tool vst3host uidesc-preview)
  if(TARGET ${tool})
    install(TARGETS ${tool} RUNTIME DESTINATION bin)
  endif()
endforeach()
