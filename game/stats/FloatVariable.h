// A shared tunable float asset (read by the track rules). `value` is what the asset stores;
// Value() is the run's working copy, taken from it when the asset is loaded, and writes never
// reach the stored value.
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/DataRead.h"

struct FloatVariable {
    float value = 0.0f;

    FloatVariable() = default;
    explicit FloatVariable(float stored) : value(stored), _runtimeValue(stored) {}

    float Value() const { return _runtimeValue; }
    void SetValue(float v) { _runtimeValue = v; }
    // Takes the working copy from the stored value again, as loading does.
    void OnLoaded() { _runtimeValue = value; }

private:
    float _runtimeValue = 0.0f;
};

// Asset form: {"value": 3.0}. A missing, non-numeric or non-finite value reads as 0 (logged
// when present).
inline void from_json(const nlohmann::json& j, FloatVariable& v) {
    float stored = 0.0f;
    engine::DataRead::Field(j, "value", stored);
    v = FloatVariable(stored);
}
inline void to_json(nlohmann::json& j, const FloatVariable& v) {
    j = {{"value", v.value}};
}
