#!/usr/bin/env bash
# scripts/check-layers: the real tree passes, and planted back-includes fail it.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-layers"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$check" "$root" > /dev/null || { echo "FAIL: the source tree breaks its own layer order"; exit 1; }

# A small tree with the real README's layer table.
plant() {
    rm -rf "$tmp/tree" && mkdir -p "$tmp/tree"/{engine/core,game/core,game/race,content,apps}
    cp "$root/README.md" "$tmp/tree/"
    echo '#pragma once' > "$tmp/tree/engine/core/Object.h"
    echo '#include "engine/core/Object.h"' > "$tmp/tree/game/core/Low.h"
    echo '#include "game/core/Low.h"' > "$tmp/tree/game/race/High.h"
}

expect() {  # expect pass|fail NAME FILE LINE
    plant
    if [ -n "$3" ]; then mkdir -p "$(dirname "$tmp/tree/$3")" && echo "$4" >> "$tmp/tree/$3"; fi
    if "$check" "$tmp/tree" > "$tmp/out" 2>&1; then got=pass; else got=fail; fi
    if [ "$got" != "$1" ]; then echo "FAIL: $2: expected $1, got $got"; cat "$tmp/out"; exit 1; fi
    # A failure must name the planted file, not something else in the tree.
    if [ "$1" = fail ] && ! grep -q "^$3" "$tmp/out"; then echo "FAIL: $2: $3 not named"; cat "$tmp/out"; exit 1; fi
}

expect pass "downward includes" "" ""
expect fail "game layer includes a higher game layer" game/core/Low.h '#include "game/race/High.h"'
expect fail "engine includes game" engine/core/Object.h '#include "game/core/Low.h"'
expect fail "game includes content" game/race/High.h '#include "content/scenes/Scene.h"'
expect fail "content includes apps" content/Thing.h '#include "apps/speedway/Main.h"'
expect fail "a game folder missing from the table" game/unlisted/X.h '#include "engine/core/Object.h"'
echo "check-layers: all cases behave"
