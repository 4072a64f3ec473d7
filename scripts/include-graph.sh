#!/usr/bin/env bash
# Prints which folders of game/ include which, with the number of #include lines, e.g.
#   scenes -> kit  55
# Tests are left out. Usage: scripts/include-graph.sh [--self] [--engine]
#   --self    also lists the includes inside one folder;
#   --engine  the engine's modules instead, first each module's library with the modules
#             it links (engine/<module>/CMakeLists.txt), lowest first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
self=
tree=game
for arg in "$@"; do
    case $arg in
        --self) self=1 ;;
        --engine) tree=engine ;;
        *)
            echo "usage: scripts/include-graph.sh [--self] [--engine]" >&2
            exit 2
            ;;
    esac
done

if [[ $tree == engine ]]; then
    # The links, in the order of engine/CMakeLists.txt's module list.
    modules=$(sed -n '/^set(engine_modules/,/)/p' engine/CMakeLists.txt |
        sed 's/^set(engine_modules//; s/)//' | xargs)
    echo "links (module -> the modules its library links)"
    for module in $modules; do
        links=$(sed -n "/target_link_libraries(engine_$module /,/)/p" "engine/$module/CMakeLists.txt" |
            grep -oE 'engine_[a-z]+' | { grep -vx "engine_$module" || true; } | sed 's/^engine_//' | xargs)
        printf '%-12s -> %s\n' "$module" "${links:-(none)}"
    done
    echo
    echo "includes (module -> module, #include lines)"
fi
git ls-files "$tree/*.cpp" "$tree/*.h" ":!$tree/*/tests/*" |
    xargs grep -H "^#include \"$tree/" |
    sed -E "s|^$tree/([^/]+)/[^:]*:#include \"$tree/([^/\"]+)/.*|\1 \2|" |
    { if [[ -n $self ]]; then cat; else awk '$1 != $2'; fi; } |
    sort | uniq -c | awk '{printf "%-12s -> %-12s %4d\n", $2, $3, $1}'
