/*
 * Keeps a list of shared modifiers and turns their product into the factor applied to the base
 * value at each read.
 */
#include "game/stats/Statistic.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "game/stats/NamedModifier.h"

void Statistic::Initialize(float baseValue) {
    _baseValue = baseValue;
    _modifiers.clear();
    _modifier = 1.0f;
    // An empty list needs no product, so reads use the factor 1 until the list is first changed.
    _isDirty = false;
}

float Statistic::Value() const {
    if (_isDirty) {
        // The flag stays set: later reads follow factors changed in place.
        float product = 1.0f;
        for (const auto& m : _modifiers) product = m->Modify(product);
        // Only the product is rounded, not the result: factors 1.12 and 1.11 give 1.2432, kept as
        // 1.24, so base 50 reads as 62.
        _modifier = static_cast<float>(engine::Mathf::RoundHalfEven(product, 2));
    }
    return _baseValue * _modifier;
}

void Statistic::AddModifier(std::shared_ptr<Modifier> m) {
    _modifiers.push_back(std::move(m));
    _isDirty = true;
}

// A modifier added twice counts twice, and one call takes out one of them.
void Statistic::RemoveModifier(const Modifier* m) {
    auto it = std::find_if(_modifiers.begin(), _modifiers.end(),
                           [m](const auto& held) { return held.get() == m; });
    if (it != _modifiers.end()) _modifiers.erase(it);
    _isDirty = true;
}

namespace {
bool HasId(const Modifier& m, int32_t id) {
    // The id interface is not a base of Modifier, so the cast must be dynamic; a plain Modifier
    // gives null and matches no id.
    const auto* named = dynamic_cast<const INamedModifier*>(&m);
    return named && named->InstanceID() == id;
}
}  // namespace

void Statistic::RemoveNamedModifiers(int32_t id) {
    std::erase_if(_modifiers, [id](const auto& m) { return HasId(*m, id); });
    _isDirty = true;
}

bool Statistic::Contain(int32_t id) const {
    return std::any_of(_modifiers.begin(), _modifiers.end(),
                       [id](const auto& m) { return HasId(*m, id); });
}

// Compares addresses, so another modifier with an equal factor does not count.
bool Statistic::Contain(const Modifier* m) const {
    return std::any_of(_modifiers.begin(), _modifiers.end(),
                       [m](const auto& held) { return held.get() == m; });
}
