#!/usr/bin/env bash
# Configures and builds into build/ (Release without debug info, ccache when present): every
# target, or only the targets named (scripts/build.sh veltrano). With VELTRANO_TESTS=OFF a new
# build folder is configured without the tests and the benchmarks (scripts/run.sh); a folder
# configured so is configured again with them when they are asked for. VELTRANO_BUILD_DIR names
# another build folder, VELTRANO_SANITIZE=ON configures a new one with the sanitizers
# (scripts/sanitize.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
tests="${VELTRANO_TESTS:-ON}"
dir="${VELTRANO_BUILD_DIR:-build}"
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELTRANO_TESTS="$tests" \
    -DVELTRANO_SANITIZE="${VELTRANO_SANITIZE:-OFF}"
elif [ "$tests" = "ON" ] && grep -q '^VELTRANO_TESTS:BOOL=OFF' "$dir/CMakeCache.txt"; then
  cmake -S . -B "$dir" -DVELTRANO_TESTS=ON
fi
if [ $# -gt 0 ]; then
  cmake --build "$dir" --target "$@"
else
  cmake --build "$dir"
fi
