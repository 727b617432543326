// A shared tunable float asset (read by the track rules). `value` is what the asset stores;
// Value() is the run's working copy, taken from it when the asset is loaded, and writes never
// reach the stored value.
#pragma once
#include <nlohmann/json.hpp>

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

// Asset form: {"value": 3.0}. A missing or non-numeric value reads as 0.
inline void from_json(const nlohmann::json& j, FloatVariable& v) {
    const auto it = j.find("value");
    v = FloatVariable(it != j.end() && it->is_number() ? it->get<float>() : 0.0f);
}
inline void to_json(nlohmann::json& j, const FloatVariable& v) {
    j = {{"value", v.value}};
}
