# Cross-building for 32-bit ARM (armhf) with Debian's cross compiler and the
# armhf libraries installed beside the host's (tools/install-deps.sh arm).
# Programs built here run under qemu-arm: the tests, and the generators
# that write the data folder at build time.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config sees only the armhf packages.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The mixer's armhf -dev package cannot be installed beside the host's:
# its headers are the host's, its library the armhf runtime one.
set(FENCELINE_MIXER_LIBRARY /usr/lib/arm-linux-gnueabihf/libSDL_mixer-1.2.so.0)
