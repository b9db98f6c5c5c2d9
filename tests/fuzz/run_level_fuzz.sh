#!/usr/bin/env bash
# Builds the level reader's fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs it for a
# bounded time, seeded with the test levels. Not part of CI. Usage: tests/fuzz/run_level_fuzz.sh [seconds]
# (default 60). Inputs that crash or reach undefined behaviour are left in build-fuzz/ as crash-* files.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
dir="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRIN_BUILD_TESTS=OFF -DKESTRIN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
cmake --build "$dir" --target kestrin_game -j "${KESTRIN_BUILD_JOBS:-$(nproc)}"
flags=$(pkg-config --cflags --libs sdl2 SDL2_ttf SDL2_image luajit)
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root/src" -I"$root/Resources/Lists" \
  "$root/tests/fuzz/LevelReaderFuzz.cpp" -o "$dir/level_reader_fuzz" \
  -Wl,--start-group "$dir"/libkestrin_*.a -Wl,--end-group $flags -lstb -lGLEW -lGL -lfreetype -lX11 -lpthread -ldl
corpus="$dir/level-corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/Levels/*.json "$root"/tests/data/Levels/Malformed/*.json "$root"/Resources/Config/*.json "$corpus"/
cd "$dir"
# Undefined behaviour counts as a finding, like a crash.
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions="$root/tests/fuzz/ubsan.supp" ./level_reader_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$corpus"
