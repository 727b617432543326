// One multiplicative factor on a Statistic. Rules keep their modifier and may change its factor
// while it is applied; the statistic picks the change up at its next read.
#pragma once

class Modifier {
public:
    explicit Modifier(float modifier) : _modifier(modifier) {}
    virtual ~Modifier() = default;
    Modifier(const Modifier&) = delete;
    Modifier& operator=(const Modifier&) = delete;

    float ModifierValue() const { return _modifier; }
    void SetModifierValue(float modifier) { _modifier = modifier; }

    float Modify(float value) const { return _modifier * value; }

private:
    float _modifier;
};
