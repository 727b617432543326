/*
 * Maps layer names to indices 0 to 31 through one process-wide table that starts with five names.
 * Adding a name looks it up first, so a repeated name returns the index it already has.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::AddLayer(std::string_view name) {
    if (int l = NameToLayer(name); l >= 0) return l;
    auto& n = Names();
    // Slots 0 to 7 are not handed out here: the first new name gets 8 and the next 9, until the 24
    // slots up to 31 are used up.
    for (int i = 8; i < 32; ++i)
        if (n[i].empty()) {
            n[i] = std::string(name);
            return i;
        }
    return -1;
}

}  // namespace engine
