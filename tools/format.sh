#!/usr/bin/env bash
# Formats the C++ sources of src/, tests/ and bench/ with clang-format and the repository's .clang-format.
# Usage: tools/format.sh [--check] [files...]; with --check nothing is written and the files that would change
# are listed (exit status 1 when there are any). Without files, every .h and .cpp below the three folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
formatter=${CLANG_FORMAT:-clang-format}
check=0
if [[ ${1:-} == --check ]]; then
  check=1
  shift
fi
if (($# == 0)); then
  mapfile -t files < <(cd "$root" && find src tests bench \( -name '*.h' -o -name '*.cpp' \) -type f | sort)
else
  files=("$@")
fi
cd "$root"
status=0
for file in "${files[@]}"; do
  if ((check)); then
    if ! "$formatter" --style=file "$file" | cmp -s - "$file"; then
      echo "$file"
      status=1
    fi
  else
    "$formatter" --style=file -i "$file"
  fi
done
exit $status
