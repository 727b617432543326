/*
 * Keeps one process-wide pointer to the table of mode controllers, set by Fill and searched by
 * Find. The table is not copied, so it must outlive every lookup.
 */
#include "game/race/ModeControllerRegistry.h"

#include <cassert>

#include "engine/core/Debug.h"

namespace {

// Returns the pointer by reference so that Fill can assign through it.
const ModeControllerTable*& Filled() {
    static const ModeControllerTable* table = nullptr;
    return table;
}

}  // namespace

void ModeControllerRegistry::Fill(const ModeControllerTable& table) {
    assert(ModeControllerTableIsOrdered(table) &&
           "list every GameMode once, in the enumeration's order");
    const ModeControllerTable*& filled = Filled();
    // Tables are compared by address, so an equal copy stored elsewhere counts as a different one.
    if (filled && filled != &table) {
        // A caller trying to swap in its own controllers: it would change every later race.
        engine::Debug::LogError("Mode controllers are registered once; a second table is ignored");
        return;
    }
    filled = &table;
}

bool ModeControllerRegistry::IsFilled() {
    return Filled() != nullptr;
}

ModeControllerInstaller ModeControllerRegistry::Find(GameMode mode) {
    const ModeControllerTable* table = Filled();
    if (!table) return nullptr;
    for (const ModeControllerEntry& entry : *table)
        if (entry.mode == mode) return entry.install;
    return nullptr;
}
