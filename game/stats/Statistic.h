// One rider statistic: a base value times the product of its modifiers. The product is rounded
// to 2 decimals (halves to even, in double precision). Once the modifier list has changed,
// every read recomputes the product from the modifiers' current factors, so a rule may change
// a factor in place; reads allocate nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/stats/Modifier.h"

class Statistic {
public:
    Statistic() { Initialize(0.0f); }
    explicit Statistic(float baseValue) { Initialize(baseValue); }

    // Base value, product 1, no modifiers.
    void Initialize(float baseValue);

    float BaseValue() const { return _baseValue; }
    void SetBaseValue(float value) { _baseValue = value; }
    // Base value x the rounded product of the modifiers.
    float Value() const;

    // The statistic shares the modifier with its owner, who may change its factor later.
    void AddModifier(std::shared_ptr<Modifier> m);
    // Removes the first occurrence of this very modifier, if present.
    void RemoveModifier(const Modifier* m);
    // Removes every named modifier with this id.
    void RemoveNamedModifiers(int32_t id);
    bool Contain(int32_t id) const;
    bool Contain(const Modifier* m) const;
    const std::vector<std::shared_ptr<Modifier>>& Modifiers() const { return _modifiers; }

private:
    float _baseValue = 0.0f;
    mutable float _modifier = 1.0f;
    std::vector<std::shared_ptr<Modifier>> _modifiers;
    bool _isDirty = false;
};
