#!/usr/bin/env bash
# Formats the C++ sources with the project's .clang-format; with --check, changes nothing
# and fails naming each file that is not formatted (CI runs it that way).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git ls-files --error-unmatch .clang-format >/dev/null 2>&1; then
    echo "format: run it in a git checkout of the project" >&2
    exit 2
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.cpp.in')

if [ "${1:-}" = "--check" ]; then
    bad=0
    for f in "${files[@]}"; do
        if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
            echo "format: $f is not formatted (scripts/format.sh formats it)" >&2
            bad=1
        fi
    done
    exit $bad
fi
clang-format -i "${files[@]}"
