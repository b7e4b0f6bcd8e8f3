#!/bin/sh
# Builds the Debian package of Varnix in BUILD_DIR and prints its path:
#
#   build_package.sh BUILD_DIR [JOBS]
#
# The build is a Release build of the programs and the Python module alone (no tests,
# benchmarks or fuzz targets), configured for the prefix /usr, where the programs then look
# for their data, and compiled and linked with all the hardening flags of dpkg-buildflags
# (without its -g and -O2: the programs are stripped, and Release sets the optimisation).
# JOBS defaults to CMAKE_BUILD_PARALLEL_LEVEL, else to the number of cores.
set -eu

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$1
jobs=${2:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

# dpkg-buildflags maps the directory it runs in to "." in what the compiler writes.
flags() {
    (cd "$source_dir" && DEB_BUILD_MAINT_OPTIONS=hardening=+all \
        DEB_CXXFLAGS_MAINT_STRIP="-g -O2" dpkg-buildflags --get "$1")
}

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DVARNIX_TESTS=OFF -DVARNIX_BENCH=OFF -DVARNIX_FUZZ=OFF -DVARNIX_SANITIZE=OFF \
    -DVARNIX_CHECKED=OFF \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$(flags LDFLAGS)" >&2
cmake --build "$build" -j"$jobs" >&2
rm -f "$build"/varnix_*.deb
(cd "$build" && cpack -G DEB) >&2
ls "$build"/varnix_*.deb
