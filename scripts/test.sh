#!/usr/bin/env bash
# Sets everything up on a fresh Debian 12 machine, builds and runs every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
stage() { echo "== $1: $(( $(date +%s) - t0 )) s"; t0=$(date +%s); }
t0=$(date +%s)
scripts/setup.sh --tests
stage "setup"
scripts/build.sh
stage "build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 120
stage "tests"
# Benchmarks run at a token size only, to prove they still work: each prints its ratio lines, or
# that it failed with the end of its output. Their targets gate nothing, but a benchmark that no
# longer runs fails the run.
bench_failed=0
for b in build/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  rc=0
  out=$(VELTRANO_BENCH_SMALL=1 "$b" --benchmark_min_time=0.01 2>&1) || rc=$?
  if [ "$rc" -eq 0 ]; then
    grep -E '^[a-z][a-z0-9 ()]*: .*ratio' <<<"$out" || true
  else
    echo "${b##*/} FAILED (exit $rc):"
    tail -n 3 <<<"$out"
    bench_failed=1
  fi
done
stage "benchmarks (token size)"
exit "$bench_failed"
