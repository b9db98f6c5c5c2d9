#!/usr/bin/env bash
# Installs what is missing, builds the release and the sanitizer configurations and runs every test
# in both, under a virtual X display (Mesa llvmpipe) with SDL's dummy audio driver.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
bash "$root/tools/build.sh" release
bash "$root/tools/build.sh" asan
export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
jobs=${KESTRIN_TEST_JOBS:-$(nproc)}
# Each test that draws runs llvmpipe, which starts a rendering thread per processor unless told otherwise: with
# one test per processor that would be processors-squared threads. The jobs share the processors instead.
export LP_NUM_THREADS=${LP_NUM_THREADS:-$(( $(nproc) / jobs > 0 ? $(nproc) / jobs : 1 ))}
status=0
timings=()
for dir in build build-asan; do
  echo "== tests in $dir (-j $jobs, LP_NUM_THREADS=$LP_NUM_THREADS) =="
  started=$SECONDS
  xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir "$root/$dir" -j "$jobs" --output-on-failure || status=1
  took=$(( SECONDS - started ))
  timings+=("$(printf '%s: %dm %02ds' "$dir" $(( took / 60 )) $(( took % 60 )))")
  echo "== tests in $dir took ${timings[-1]#*: } =="
done
printf '== test time, %s ==\n' "${timings[@]}"
exit $status
