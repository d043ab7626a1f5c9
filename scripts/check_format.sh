#!/usr/bin/env bash
# Checks every C++ source of the project against .clang-format without changing any, and names
# each file that differs. In a git clone the sources are the files git tracks; in a tree
# without git (an unpacked source archive) they are the .cpp and .h files outside build/.
# Usage: check_format.sh [SOURCE_ROOT]   (the project's root unless told)
set -euo pipefail
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root"

list_sources() {
    if command -v git >/dev/null && [[ $(git rev-parse --show-toplevel 2>/dev/null) == "$(pwd -P)" ]]; then
        git ls-files -z -- '*.cpp' '*.h'
    else
        find . -path ./build -prune -o -path ./.git -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
            sort -z
    fi
}

if ! list_sources | xargs -0 -r clang-format --dry-run --Werror; then
    echo "The files named above are not formatted as .clang-format says: run \"clang-format -i\" on them." >&2
    exit 1
fi
