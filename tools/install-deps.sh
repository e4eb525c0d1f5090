#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: does nothing (and needs no network) when everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-compat-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libsdl-mixer1.2-dev libsdl-gfx1.2-dev
  libvorbis-dev libogg-dev zlib1g-dev
  libgtest-dev
  fonts-liberation
  xvfb xdotool libx11-dev
  dpkg-dev file lintian desktop-file-utils appstream  # make package and its test
  clang libclang-rt-14-dev
  clang-format  # make test checks every C++ file's layout
)

# The benchmark and the unit tests' memcheck run want valgrind (make bench
# passes "bench", make valgrind "valgrind").
if [ "${1:-}" = bench ] || [ "${1:-}" = valgrind ]; then
  packages=(valgrind)
fi

# The armhf cross build and its tests under user-mode emulation (make
# test-arm, make handheld pass "arm"): the cross compiler, qemu-arm, and the
# armhf libraries beside the host's through multi-arch. The mixer's armhf
# -dev package cannot be installed beside the host's: only its library.
if [ "${1:-}" = arm ]; then
  packages=(
    g++-arm-linux-gnueabihf qemu-user
    libsdl1.2-compat-dev:armhf libsdl-image1.2-dev:armhf libsdl-ttf2.0-dev:armhf
    libsdl-gfx1.2-dev:armhf libsdl-mixer1.2:armhf
    libvorbis-dev:armhf libogg-dev:armhf zlib1g-dev:armhf
    libgtest-dev:armhf
    libncursesw6:armhf  # for the classic SDL 1.2 library, unpacked by tools/arm/classic_sdl.sh
  )
fi

# The web build and its test (make web passes "web"): Emscripten, and the
# browser the test plays the page in.
if [ "${1:-}" = web ]; then
  packages=(emscripten chromium)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ "${1:-}" = arm ] && ! dpkg --print-foreign-architectures | grep -qx armhf; then
  $sudo dpkg --add-architecture armhf
fi
echo "installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
