#!/usr/bin/env bash
# Cross-builds the Windows dependencies of the library for one architecture, from Debian's own sources:
#   pugixml and Hunspell from their Debian source packages (apt-get source through a private deb-src list,
#   which leaves the system's apt configuration alone), GoogleTest from the googletest package's
#   /usr/src/googletest. All static libraries, so the DLLs import only system DLLs.
#
#   scripts/windows_deps.sh <x86_64|i686> <prefix> [<source cache>]
#
# Installs into <prefix> (include/, lib/, lib/cmake/) and leaves a stamp per package: a second run with the
# same prefix does nothing. Downloaded source packages are kept in the source cache (default
# <prefix>/../sources), so that both architectures share one download. MC14_DEPS_WITHOUT_GOOGLETEST=1
# leaves GoogleTest out, for a build whose suites do not run on this machine.
set -euo pipefail
arch="${1:?architecture: x86_64 or i686}"
prefix="${2:?install prefix}"
case "$arch" in x86_64|i686) ;; *) echo "windows_deps.sh: unknown architecture $arch" >&2; exit 2 ;; esac
root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
sources="${3:-$prefix/../sources}"
mkdir -p "$sources"
sources="$(cd "$sources" && pwd)"
triple="$arch-w64-mingw32"
toolchain="$root/cmake/toolchains/mingw-$arch.cmake"
work="$prefix/work"
jobs="${MC14_JOBS:-$(nproc)}"
mkdir -p "$work"

# The dependencies are plain code of others, built once: kept out of the way of whoever else uses the CPU.
nice_run() { nice -n 10 "$@"; }

# The source package of the release the machine runs, unpacked with Debian's patches applied.
fetch_source() { # <source package>
  local pkg="$1" dsc
  dsc="$(ls "$sources/${pkg}_"*.dsc 2>/dev/null | head -n1 || true)"
  if [ -z "$dsc" ]; then
    local apt="$sources/apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    . /etc/os-release
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian ${VERSION_CODENAME} main" \
      > "$apt/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
                -o APT::Sandbox::User=root -qq)
    [ -f "$apt/lists/updated" ] || { apt-get "${opts[@]}" update && touch "$apt/lists/updated"; }
    (cd "$sources" && apt-get "${opts[@]}" source --download-only "$pkg")
    dsc="$(ls "$sources/${pkg}_"*.dsc | head -n1)"
  fi
  local dir="$work/$pkg"
  rm -rf "$dir"
  dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  echo "$dir"
}

stamp() { echo "$prefix/.$1-built"; }

if [ ! -f "$(stamp pugixml)" ]; then
  echo "windows_deps: pugixml for $triple"
  src="$(fetch_source pugixml)"
  nice_run cmake -S "$src" -B "$work/pugixml-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DPUGIXML_BUILD_TESTS=OFF >/dev/null
  nice_run cmake --build "$work/pugixml-build" -j"$jobs" >/dev/null
  cmake --install "$work/pugixml-build" >/dev/null
  touch "$(stamp pugixml)"
fi

if [ ! -f "$(stamp hunspell)" ]; then
  echo "windows_deps: Hunspell for $triple"
  src="$(fetch_source hunspell)"
  # Only the library is needed: no tools, no translations; its sub-make installs the library and headers.
  # HUNSPELL_STATIC keeps its C functions from being marked for export from the DLLs that link it.
  (cd "$src" && nice_run ./configure --host="$triple" --prefix="$prefix" --disable-shared --enable-static \
     --disable-nls --without-ui --without-readline CC="$triple-gcc-posix" CXX="$triple-g++-posix" \
     CXXFLAGS="-O2 -DHUNSPELL_STATIC" >/dev/null)
  nice_run make -C "$src/src/hunspell" -j"$jobs" >/dev/null
  make -C "$src/src/hunspell" install >/dev/null
  touch "$(stamp hunspell)"
fi

if [ "${MC14_DEPS_WITHOUT_GOOGLETEST:-0}" != 1 ] && [ ! -f "$(stamp googletest)" ]; then
  echo "windows_deps: GoogleTest for $triple"
  [ -f /usr/src/googletest/CMakeLists.txt ] || { echo "windows_deps: the googletest package is missing" >&2; exit 1; }
  nice_run cmake -S /usr/src/googletest -B "$work/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -Dgtest_disable_pthreads=OFF >/dev/null
  nice_run cmake --build "$work/googletest-build" -j"$jobs" >/dev/null
  cmake --install "$work/googletest-build" >/dev/null
  touch "$(stamp googletest)"
fi

rm -rf "$work"
echo "windows_deps: $triple dependencies in $prefix"
