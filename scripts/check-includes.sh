#!/usr/bin/env bash
# The dependency direction, checked on the #include lines: host -> game -> engine.
# - Nothing in engine/ includes game/, host/ or the game's test support.
# - Outside the engine, only its public headers are included, never engine/*/detail/.
# - game/ folders include only themselves and the folders below them:
#     app -> scenes -> promo -> kit -> core, engine-patch -> util
#   (promo's buttons use the kit's tap handling; the kit never uses promo). Tests may
#   reach higher, as a promotion panel tested on the home scene does.
# - A scene never includes another scene's header: where a scene leads is the flow table's.
# - engine/ modules include only themselves and the modules below them, and link each one
#   they include (engine/<module>/CMakeLists.txt names engine_<module>), never one above:
#     base, formats <- math <- platform, input <- render, audio <- scene
#       <- actions, transitions, particles, ui, armature, network <- automation
#   Modules on one level do not include one another. Tests may reach higher, as the
#   dispatcher's tests in input/ build a scene.
# - Nothing under game/, tests included, names SDL: what the game needs of it, the engine
#   gives.
# Prints each offending line and fails when there is one. --self-test plants offending
# lines and fails unless each of them is caught.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

declare -A rank=([util]=0 [core]=1 [engine-patch]=1 [kit]=2 [promo]=3 [scenes]=4 [app]=5)
declare -A engine_rank=([base]=0 [formats]=0 [math]=1 [platform]=2 [input]=2 [render]=3 [audio]=3
    [scene]=4 [actions]=5 [transitions]=5 [particles]=5 [ui]=5 [armature]=5 [network]=5
    [automation]=6)
bad=0

# Each order check reads file:line:text lines of #include "<tree>/..." and sets bad on an
# offending one.
game_order() {
    local file line text from to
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
    done
}

engine_order() {
    local file line text from to
    while IFS=: read -r file line text; do
        from=${file#engine/}
        from=${from%%/*}
        to=${text#*\"engine/}
        to=${to%%/*}
        [[ $from == "$to" ]] && continue
        if [[ -z ${engine_rank[$from]+x} || -z ${engine_rank[$to]+x} ]]; then
            echo "$file:$line: an engine module without a place in the order ($from -> $to): $text"
            bad=1
        elif ((engine_rank[$to] >= engine_rank[$from])); then
            echo "$file:$line: engine $from may not include $to: $text"
            bad=1
        elif ! grep -qw "engine_$to" "engine/$from/CMakeLists.txt"; then
            echo "$file:$line: engine_$from includes $to without linking engine_$to: $text"
            bad=1
        fi
    done
}

# Reads "module linked" lines, the engine modules each module's library links; sets bad
# on a link that does not go down the order.
engine_links() {
    local module linked
    while read -r module linked; do
        if [[ -z ${engine_rank[$module]+x} || -z ${engine_rank[$linked]+x} ]]; then
            echo "engine/$module/CMakeLists.txt: an engine module without a place in the order ($module -> $linked)"
            bad=1
        elif ((engine_rank[$linked] >= engine_rank[$module])); then
            echo "engine/$module/CMakeLists.txt: engine_$module may not link engine_$linked"
            bad=1
        fi
    done
}

# Reads file:line:text lines of game/ files; sets bad on one that names SDL.
game_without_sdl() {
    local found
    found=$(grep -E '<SDL|"SDL|SDL_|SDL2::' || true)
    if [[ -n $found ]]; then
        echo "The game names no SDL; the engine gives it what it needs:"
        echo "$found"
        bad=1
    fi
}

if [[ ${1:-} == --self-test ]]; then
    # file:line:text, the check that must catch it
    planted=(
        'engine/base/Log.cpp:1:#include "engine/scene/Node.h"|engine_order'
        'engine/scene/Node.cpp:1:#include "engine/actions/MoveBy.h"|engine_order'
        'engine/ui/Widget.cpp:1:#include "engine/armature/Armature.h"|engine_order'
        'engine/audio/SimAudio.cpp:1:#include "engine/scene/Node.h"|engine_order'
        'engine/network/HttpClient.cpp:1:#include "engine/render/Texture.h"|engine_order'
        'engine/gizmo/Gizmo.cpp:1:#include "engine/base/Log.h"|engine_order'
        'render scene|engine_links'
        'actions transitions|engine_links'
        'game/kit/Tap.cpp:1:#include "game/scenes/story/GZWalkLayer.h"|game_order'
        'game/kit/PictureSprite.cpp:1:#include <SDL.h>|game_without_sdl'
        'game/app/AppDelegate.cpp:9:    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);|game_without_sdl'
        'game/kit/tests/CMakeLists.txt:2:  LIBS game SDL2::SDL2)|game_without_sdl'
    )
    for entry in "${planted[@]}"; do
        bad=0
        ${entry##*|} <<<"${entry%|*}" >/dev/null
        if ((bad == 0)); then
            echo "check-includes --self-test: ${entry##*|} let this through: ${entry%|*}" >&2
            exit 1
        fi
    done
    # And lines that keep the order pass.
    bad=0
    engine_order >/dev/null <<'LINES'
engine/automation/Application.cpp:1:#include "engine/scene/Director.h"
engine/scene/Node.cpp:1:#include "engine/input/Touch.h"
engine/math/Geometry.h:1:#include "engine/math/Vec2.h"
LINES
    game_order >/dev/null <<<'game/scenes/story/GZWalkLayer.cpp:1:#include "game/kit/Tap.h"'
    engine_links >/dev/null <<<'scene render'
    game_without_sdl >/dev/null <<<'game/kit/PictureSprite.cpp:9:// Drawn off screen, as the screen is.'
    if ((bad != 0)); then
        echo "check-includes --self-test: a line in order was taken for a fault" >&2
        exit 1
    fi
    echo "check-includes --self-test: ${#planted[@]} planted faults caught"
    exit 0
fi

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

game_order < <(git ls-files 'game/*' ':!game/*/tests/*' | xargs grep -nH '^#include "game/' || true)
engine_order < <(git ls-files 'engine/*.h' 'engine/*.cpp' ':!engine/*/tests/*' |
    xargs grep -nH '^#include "engine/' || true)
engine_links < <(for cmake in engine/*/CMakeLists.txt; do
    module=${cmake#engine/}
    module=${module%/CMakeLists.txt}
    # Every line of the target_link_libraries calls of the module's own library.
    sed -n "/target_link_libraries(engine_$module /,/)/p" "$cmake" | grep -oE 'engine_[a-z]+' |
        sed 's/^engine_//' | grep -vx "$module" | sed "s/^/$module /" || true
done)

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

game_without_sdl < <(git ls-files 'game/*' | xargs grep -nH 'SDL' || true)

exit $bad
