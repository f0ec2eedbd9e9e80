#!/bin/sh
# Builds main.cpp against the installed library with the flags pkg-config gives (PKG_CONFIG_PATH names the
# installed lib/pkgconfig folder when the prefix is not a system one).
set -eu
cd "$(dirname "$0")"
# pkg-config escapes the blanks of a path (a prefix in "/opt/Mes logiciels") for a shell: eval reads them so.
eval "c++ main.cpp $(pkg-config --cflags --libs morielcommuns14) -o \"\${1:-pkg_config_consumer}\""
