#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian 12 machine, then builds libjpeg for
# MinGW-w64 from Debian's own source package. Safe to run again: it only does what is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake make g++ gcc googletest g++-mingw-w64-x86-64 wine wine64 xvfb socat imagemagick xdotool
          fonts-liberation fonts-droid-fallback fonts-wine dpkg-dev clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# libjpeg for the Windows build, from Debian's libjpeg-turbo source package.
jpeg_prefix="$here/.deps/libjpeg-mingw"
if [ ! -f "$jpeg_prefix/lib/libjpeg.a" ]; then
  if ! grep -rqs "deb-src" /etc/apt/sources.list.d/ /etc/apt/sources.list 2>/dev/null; then
    echo "setup: adding Debian source entries for apt-get source"
    src=/etc/apt/sources.list.d/debian-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | as_root tee "$src" >/dev/null
    else
      printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
        | as_root tee "$src" >/dev/null
    fi
    as_root apt-get update -qq
  fi
  work="$here/.deps/src"
  rm -rf "$work" && mkdir -p "$work"
  echo "setup: building libjpeg for MinGW-w64 from Debian's libjpeg-turbo source"
  (cd "$work" && apt-get source -qq libjpeg-turbo >/dev/null 2>&1)
  srcdir=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
  [ -n "$srcdir" ] || { echo "setup: apt-get source libjpeg-turbo failed" >&2; exit 1; }
  cmake -S "$srcdir" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF \
        -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" >/dev/null
  cmake --build "$work/build" -j"$(nproc)" >/dev/null
  cmake --install "$work/build" >/dev/null
  rm -rf "$work"
fi
