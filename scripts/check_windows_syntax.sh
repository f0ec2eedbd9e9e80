#!/usr/bin/env bash
# Do the library's and the engine's sources compile for Windows? Each file of src/ (the Windows side of
# src/platform, not the POSIX one) and engine/ goes through the mingw-w64 compiler of each architecture
# with -fsyntax-only and the project's warnings as errors. Nothing is linked and no Windows build of the
# dependencies is needed: their headers are taken from the Linux packages, which serve for syntax only.
#
#   scripts/check_windows_syntax.sh [x86_64] [i686] [-- file...]
#
# Prints one line per failing file and architecture with its first error, then a count; exits 1 when any
# file fails.
set -uo pipefail
cd "$(dirname "$0")/.."

arches=()
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --) shift; files=("$@"); break ;;
    *) arches+=("$1"); shift ;;
  esac
done
[ ${#arches[@]} -gt 0 ] || arches=(x86_64 i686)
if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(find src engine -name '*.cpp' -not -path 'src/platform/posix/*' | sort)
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The dependencies' headers, and nothing else of /usr/include (glibc's would shadow mingw's).
mkdir -p "$work/deps" "$work/gen/morielcommuns14"
for h in pugixml.hpp pugiconfig.hpp hunspell nlohmann; do
  [ -e "/usr/include/$h" ] && ln -s "/usr/include/$h" "$work/deps/$h"
done
# The export header as CMake's GenerateExportHeader writes it for a Windows DLL.
cat > "$work/gen/morielcommuns14/export.h" <<'H'
#ifndef MC14_EXPORT_H
#define MC14_EXPORT_H
#ifdef MorielCommuns14_EXPORTS
#define MC14_EXPORT __declspec(dllexport)
#else
#define MC14_EXPORT __declspec(dllimport)
#endif
#define MC14_NO_EXPORT
#define MC14_DEPRECATED __attribute__((__deprecated__))
#endif
H

failed=0
checked=0
for arch in "${arches[@]}"; do
  cxx="${arch}-w64-mingw32-g++-posix"
  if ! command -v "$cxx" > /dev/null; then
    echo "$cxx: not installed" >&2
    exit 2
  fi
  for f in "${files[@]}"; do
    defs=(-DMorielCommuns14_EXPORTS -DMC14_BTP_CLE_EDIT=\"0000000000000000\" -DHUNSPELL_STATIC)
    case "$f" in
      engine/*) defs+=(-DSSCE_BUILDING_ENGINE -DSSCE_FREQUENCY_FILE=\"$PWD/engine/data/fr_frequencies.txt\") ;;
    esac
    checked=$((checked + 1))
    if ! out="$("$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers \
        "${defs[@]}" -Iinclude -I"$work/gen" -Isrc -Iengine -isystem "$work/deps" "$f" 2>&1)"; then
      failed=$((failed + 1))
      echo "FAIL $arch $f: $(grep -m1 -E 'error' <<< "$out")"
    fi
  done
done
echo "$((checked - failed)) of $checked file compilations pass (${arches[*]})"
[ "$failed" -eq 0 ]
