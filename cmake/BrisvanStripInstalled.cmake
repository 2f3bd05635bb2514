# Installed binaries ship without their debug information, which stays in
# BRISVAN_DEBUG_SYMBOLS_DIR (one file each, see strip-installed.cmake), so
# that a crash report from a user's copy can still be read. Included last:
# the step runs for every component after all other install rules (plain
# cmake --install and each package cpack makes), whatever binaries they
# install.
if(CMAKE_OBJCOPY AND CMAKE_OBJDUMP)
  install(CODE "set(OBJCOPY \"${CMAKE_OBJCOPY}\")
                set(OBJDUMP \"${CMAKE_OBJDUMP}\")
                set(DEBUG_DIR \"${BRISVAN_DEBUG_SYMBOLS_DIR}\")
                include(\"${CMAKE_CURRENT_LIST_DIR}/strip-installed.cmake\")"
          ALL_COMPONENTS)
endif()
