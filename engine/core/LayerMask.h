// Named physics layers (0..31). Names are fixed per run; the game adds its own ("Moto", "Band").
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = 0xFFFFFFFFu;

    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    // Names a free layer slot (or the one already named so) and returns its index.
    static int AddLayer(std::string_view name);
    template <class... N>
    static LayerMask GetMask(N... names) {
        LayerMask m{0};
        (m.Include(NameToLayer(names)), ...);
        return m;
    }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    void Include(int layer) {
        if (layer >= 0 && layer < 32) value |= 1u << layer;
    }
};

}  // namespace engine
