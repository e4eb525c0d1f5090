#!/usr/bin/env bash
# Fetches the classic SDL 1.2 library for armhf as Debian's package and
# unpacks it into DIR/root without installing it (it cannot be installed
# beside the SDL 2 based one); prints the folder that holds the library.
set -euo pipefail
dir=$1
lib=$dir/root/usr/lib/arm-linux-gnueabihf
if [ ! -e "$lib/libSDL-1.2.so.0" ]; then
  mkdir -p "$dir"
  (cd "$dir" && apt-get download -q libsdl1.2debian:armhf libcaca0:armhf libslang2:armhf >/dev/null 2>&1 &&
     for deb in *.deb; do dpkg -x "$deb" root; done)
fi
[ -e "$lib/libSDL-1.2.so.0" ] || { echo "cannot fetch the classic SDL 1.2 library for armhf" >&2; exit 1; }
echo "$(cd "$lib" && pwd)"
