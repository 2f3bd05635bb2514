# Cross build for 64-bit ARM Linux with Debian's cross compiler and the
# arm64 libraries of a multiarch system (dpkg --add-architecture arm64).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake ...
# Programs built here run under qemu-user-static, named explicitly with the
# target's library root, so that no binfmt registration is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(BRISVAN_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${BRISVAN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${BRISVAN_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${BRISVAN_CROSS_TRIPLE})

# Multiarch: the target's headers and libraries live beside the build
# machine's, in /usr/include/<triple> and /usr/lib/<triple>, and their
# pkg-config files in /usr/lib/<triple>/pkgconfig.
set(CMAKE_FIND_ROOT_PATH /usr/${BRISVAN_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/${BRISVAN_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig")

# GCC fuses a multiply and an add into one instruction on ARM unless told
# not to; the x86-64 build rounds each, and the two builds' renders must
# agree bit for bit.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

find_program(BRISVAN_QEMU_AARCH64 qemu-aarch64-static)
if(NOT BRISVAN_QEMU_AARCH64)
  message(FATAL_ERROR "qemu-aarch64-static not found: run scripts/setup.sh")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRISVAN_QEMU_AARCH64} -L /usr/${BRISVAN_CROSS_TRIPLE})
