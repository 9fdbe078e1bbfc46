#!/usr/bin/env bash
# Configures and builds in build/ the given targets, or with none the terminal,
# its tests and benchmarks (VELMAR_BUILD_TYPE=RelWithDebInfo or Debug for a
# build to debug; VELMAR_BUILD_BENCH=OFF leaves the benchmarks out of a new
# build folder).
#   scripts/build.sh [target...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VELMAR_BUILD_DIR:-$root/build}"
jobs="${VELMAR_JOBS:-$(nproc)}"
# The build compiles with clang 16 (cmake/clang-16.cmake): a folder that an
# older tree configured with g++ is configured afresh, unless CXX names
# another compiler on purpose.
fresh=()
if [ -f "$build/CMakeCache.txt" ] && [ -z "${CXX:-}" ] &&
   ! grep -qs '^set(CMAKE_CXX_COMPILER ".*clang++-16")' "$build"/CMakeFiles/*/CMakeCXXCompiler.cmake; then
  fresh=(--fresh)
fi
if [ ! -f "$build/build.ninja" ] || [ ${#fresh[@]} -gt 0 ]; then
  cmake "${fresh[@]}" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VELMAR_BUILD_TYPE:-Release}" \
    -DVELMAR_BUILD_BENCH="${VELMAR_BUILD_BENCH:-ON}"
fi
if [ "$#" -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
