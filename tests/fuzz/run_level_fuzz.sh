#!/usr/bin/env bash
# Builds the level reader's fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) and runs it for a
# bounded time, seeded with the test levels. Not part of CI. Usage: tests/fuzz/run_level_fuzz.sh [seconds]
# (default 60). Inputs that crash or reach undefined behaviour are left in build-fuzz/ as crash-* files.
set -euo pipefail
FUZZ_SECONDS=${1:-60}
source "$(dirname "$0")/fuzz_build.sh"
fuzz_build level_reader_fuzz
corpus="$dir/level-corpus"
mkdir -p "$corpus"
cp "$root"/tests/data/Levels/*.json "$root"/tests/data/Levels/Malformed/*.json "$root"/Resources/Config/*.json "$corpus"/
cd "$dir"
./level_reader_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$corpus"
