#!/usr/bin/env bash
# Configures and builds one configuration. Usage: tools/build.sh [release|asan] (default release).
# The build folders are build/ (release) and build-asan/ (AddressSanitizer and UBSan, warnings as errors).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
config=${1:-release}
jobs=${KESTRIN_BUILD_JOBS:-$(nproc)}
case "$config" in
  release) dir="$root/build"; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)    dir="$root/build-asan"; flags=(-DCMAKE_BUILD_TYPE=Debug -DKESTRIN_SANITIZE=ON -DKESTRIN_WERROR=ON -DKESTRIN_BUILD_BENCH=OFF) ;;
  *) echo "unknown configuration: $config" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
