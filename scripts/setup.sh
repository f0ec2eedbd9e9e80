#!/usr/bin/env bash
# Installs what the build needs and is missing (Debian packages). Safe to run again.
set -euo pipefail
packages=(g++ cmake make pkg-config python3-dev pybind11-dev python3-pytest help2man dpkg-dev googletest libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev
          libhunspell-dev hunspell hunspell-fr nlohmann-json3-dev libcurl4-openssl-dev tzdata
          clang libclang-rt-14-dev)
# scripts/setup.sh windows: what the Windows build and its tests under Wine need instead, with 32-bit Wine
# (the i386 architecture added for it) and qemu, in which the i686 programs run where this machine's kernel
# runs no 32-bit code (scripts/qemu_guest.sh); MC14_I686_GUEST=0 leaves those two out.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
if [ "${1:-}" = windows ]; then
  packages=(cmake make dpkg-dev python3 googletest hunspell-fr locales wine wine64 libwine-dev mingw-w64-tools wixl msitools
            g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev
            g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-i686-dev)
  # 32-bit Wine and the emulated machine of the i686 run, unless asked not to (MC14_I686_GUEST=0).
  if [ "${MC14_I686_GUEST:-1}" = 1 ]; then
    packages+=(wine32:i386 qemu-system-x86)
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
      $sudo dpkg --add-architecture i386
    fi
  fi
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi
