#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -DTY_FUZZ=ON) and runs every one of them for a few seconds over
# its seed corpus: a short guard for CI that the decoders and loaders still take arbitrary bytes. Fails
# when a target finds a crash, a leak or a timeout (the reproducer lands in the build folder).
#   tests/fuzz/smoke.sh [seconds per target, default 10] [build folder, default build/fuzz-smoke]
# The corpus folders are only read: what the short run finds stays in the build folder.
# Needs clang 15 or newer (libstdc++ 12's <source_location> needs __builtin_source_location): the newest
# clang++-NN installed is used, or $CXX.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
dir=${2:-build/fuzz-smoke}

cxx=${CXX:-}
if [ -z "$cxx" ]; then
  for v in 19 18 17 16 15; do
    if command -v "clang++-$v" >/dev/null; then cxx=clang++-$v; break; fi
  done
fi
if [ -z "$cxx" ]; then
  echo "fuzz smoke: needs clang++ 15 or newer (apt-get install clang-16 libclang-rt-16-dev)" >&2
  exit 2
fi

# Warnings are errors in the GCC builds; clang warns about a few more things, which must not stop fuzzing.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" -DTY_FUZZ=ON \
      -DTY_BENCH=OFF -DTY_WERROR=OFF >/dev/null
targets=$(sed -n 's/^ty_fuzz(\(fuzz_[a-z0-9_]*\).*/\1/p' tests/fuzz/CMakeLists.txt)
# shellcheck disable=SC2086
cmake --build "$dir" -j "$(nproc)" --target $targets

failed=0
for t in $targets; do
  work=$dir/tests/fuzz/smoke/$t
  rm -rf "$work" && mkdir -p "$work/new"
  seeds=tests/fuzz/corpus/$t
  echo "== $t: $seconds s"
  # New inputs go to the first folder (scratch); the seeds are read from the second.
  if ! (cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$OLDPWD/$dir/tests/fuzz/$t" \
          -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
          new "$OLDPWD/$seeds" >log.txt 2>&1); then
    echo "$t FAILED; its log and reproducer are in $work:" >&2
    tail -40 "$work/log.txt" >&2
    failed=1
  else
    grep -E "stat::number_of_executed_units|stat::peak_rss_mb" "$work/log.txt" | sed "s/^/  /"
  fi
done
exit $failed
