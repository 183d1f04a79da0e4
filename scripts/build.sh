#!/usr/bin/env bash
# Configures and builds into build/ (Release without debug info, ccache when present): every
# target, or only the targets named (scripts/build.sh veltrano). With VELTRANO_TESTS=OFF a new
# build folder is configured without the tests and the benchmarks (scripts/run.sh); a folder
# configured so is configured again with them when they are asked for.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
tests="${VELTRANO_TESTS:-ON}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_TESTS="$tests"
elif [ "$tests" = "ON" ] && grep -q '^VELTRANO_TESTS:BOOL=OFF' build/CMakeCache.txt; then
  cmake -S . -B build -DVELTRANO_TESTS=ON
fi
if [ $# -gt 0 ]; then
  cmake --build build --target "$@"
else
  cmake --build build
fi
