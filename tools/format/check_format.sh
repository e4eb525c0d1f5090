#!/usr/bin/env bash
# Fails when a C++ file of the sources, the tests or the tools is not laid
# out as .clang-format says, and names each. Tables laid out by hand sit
# between "// clang-format off" and "// clang-format on".
# Usage: check_format.sh [SOURCE_ROOT]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"
status=0
while IFS= read -r file; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "$file: not as .clang-format lays it out (clang-format -i $file)"
    status=1
  fi
done < <(find src tests tools \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -type f | sort)
exit $status
