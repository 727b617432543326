// A Modifier tagged with the id of the rule that owns it, so the rule can find or remove all
// of its modifiers on a statistic by that id.
#pragma once
#include <cstdint>

#include "game/stats/Modifier.h"

class INamedModifier {
public:
    virtual ~INamedModifier() = default;
    virtual int32_t InstanceID() const = 0;
};

class NamedModifier : public Modifier, public INamedModifier {
public:
    NamedModifier(float modifier, int32_t id) : Modifier(modifier), _id(id) {}
    int32_t InstanceID() const override { return _id; }

private:
    int32_t _id;
};
