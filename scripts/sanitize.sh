#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/ and
# runs the tests there. The embedded browser's suites (Web*) are left out: the web engine's own
# library trips the address sanitizer with no frame of ours. Memory leaks are not reported (Qt
# keeps much alive until exit); undefined behaviour stops its test. Run it before a large change;
# it takes a few times as long as scripts/build.sh. Arguments go to ctest (e.g. -R E3). The
# packages are those of scripts/test.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELTRANO_BUILD_DIR=build-sanitize VELTRANO_SANITIZE=ON "$root/scripts/build.sh"
echo "The suites Web* (the embedded browser) are left out of this run."
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$root/build-sanitize" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" -E '^Web' "$@"
