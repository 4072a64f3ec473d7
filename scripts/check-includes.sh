#!/usr/bin/env bash
# The dependency direction, checked on the #include lines: host -> game -> engine.
# - Nothing in engine/ includes game/, host/ or the game's test support.
# - Outside the engine, only its public headers are included, never engine/*/detail/.
# - game/ folders include only themselves and the folders below them:
#     app -> scenes -> promo -> kit -> core, engine-patch -> util
#   (promo's buttons use the kit's tap handling; the kit never uses promo). Tests may
#   reach higher, as a promotion panel tested on the home scene does.
# - A scene never includes another scene's header: where a scene leads is the flow table's.
# Prints each offending line and fails when there is one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A rank=([util]=0 [core]=1 [engine-patch]=1 [kit]=2 [promo]=3 [scenes]=4 [app]=5)
bad=0

# The file lists come from git; without them every check below would pass on nothing.
if ! git ls-files --error-unmatch engine/CMakeLists.txt game/CMakeLists.txt >/dev/null; then
    echo "check-includes: run it in a git checkout of the project" >&2
    exit 2
fi

engine_bad=$(git ls-files 'engine/*' | xargs grep -nE \
    '^#include "(game/|host/|testsupport/(FreshInstall|GameSceneTest|RecordingHostBackend))' || true)
if [[ -n $engine_bad ]]; then
    echo "The engine knows nothing of the game or the host:"
    echo "$engine_bad"
    bad=1
fi

detail_bad=$(git ls-files ':!engine/*' | grep -E '\.(h|cpp)$' | xargs grep -nE '^#include "engine/[^"]*/detail/' || true)
if [[ -n $detail_bad ]]; then
    echo "The engine's detail/ headers are its own:"
    echo "$detail_bad"
    bad=1
fi

while IFS=: read -r file line text; do
    from=${file#game/}
    from=${from%%/*}
    to=${text#*\"game/}
    to=${to%%/*}
    if [[ -z ${rank[$from]+x} || -z ${rank[$to]+x} ]]; then
        echo "$file:$line: a game folder without a place in the order ($from -> $to): $text"
        bad=1
    elif [[ $from != "$to" && ${rank[$to]} -ge ${rank[$from]} ]]; then
        echo "$file:$line: $from may not include $to: $text"
        bad=1
    fi
done < <(git ls-files 'game/*' ':!game/*/tests/*' | xargs grep -nH '^#include "game/' || true)

# A scene header is one declaring a scene layer; only the scene's own files and the flow
# table may include it.
while IFS=: read -r file line text; do
    header=${text#*\"}
    header=${header%%\"*}
    [[ ${file%.*} == "${header%.h}" ]] && continue
    if grep -qE 'public (SceneLayer<|CommonLayer\b)' "$header"; then
        echo "$file:$line: a scene includes another scene's header: $text"
        bad=1
    fi
done < <(git ls-files 'game/scenes/*' 'game/kit/*' 'game/promo/*' 'game/core/*' ':!game/*/tests/*' |
    xargs grep -nH '^#include "game/scenes/' || true)

exit $bad
