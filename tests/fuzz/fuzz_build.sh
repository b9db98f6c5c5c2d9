# Sourced by the run_*_fuzz.sh scripts: configures build-fuzz/ with clang and the fuzzer, address and UB
# sanitizers, and builds the fuzz targets given as arguments (tests/fuzz/CMakeLists.txt), which link through the
# engine's own layer targets. Sets root, seconds (FUZZ_SECONDS, default 60) and dir (build-fuzz/).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seconds=${FUZZ_SECONDS:-60}
dir="$root/build-fuzz"
fuzz_build() {
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRIN_BUILD_TESTS=OFF -DKESTRIN_BUILD_BENCH=OFF -DKESTRIN_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
  cmake --build "$dir" --target "$@" -j "${KESTRIN_BUILD_JOBS:-$(nproc)}"
}
# Undefined behaviour counts as a finding, like a crash.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions="$root/tests/fuzz/ubsan.supp"
