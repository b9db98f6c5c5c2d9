#!/usr/bin/env bash
# Builds the content readers' fuzz target (sound banks, skeletons, texture atlases) with clang (libFuzzer,
# AddressSanitizer, UBSan) and runs it for a bounded time, seeded with the bundled banks and skeletons and the
# test skeletons. Not part of CI. Usage: tests/fuzz/run_reader_fuzz.sh [seconds] (default 60). Inputs that crash
# or reach undefined behaviour are left in build-fuzz/ as crash-* files.
set -euo pipefail
FUZZ_SECONDS=${1:-60}
source "$(dirname "$0")/fuzz_build.sh"
fuzz_build content_reader_fuzz
corpus="$dir/reader-corpus"
mkdir -p "$corpus"
cp "$root"/Resources/Banks/*.bank "$root"/Resources/Spine/*.skeleton "$root"/Resources/Spine/*.atlas \
  "$root"/tests/data/Spine/* "$corpus"/
cd "$dir"
./content_reader_fuzz -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=4096 "$corpus"
