#!/usr/bin/env bash
# Prints which folders of game/ include which, with the number of #include lines, e.g.
#   scenes -> kit  55
# Tests are left out. Usage: scripts/include-graph.sh [--self] (--self also lists the
# includes inside one folder).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
self=${1:-}
git ls-files 'game/*.cpp' 'game/*.h' ':!game/*/tests/*' |
    xargs grep -H '^#include "game/' |
    sed -E 's|^game/([^/]+)/[^:]*:#include "game/([^/"]+)/.*|\1 \2|' |
    { if [[ $self == --self ]]; then cat; else awk '$1 != $2'; fi; } |
    sort | uniq -c | awk '{printf "%-12s -> %-12s %4d\n", $2, $3, $1}'
