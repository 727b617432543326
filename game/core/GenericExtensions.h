#pragma once

namespace GenericExtensions {

// True when the value equals a value-initialised T (0, false, empty, nullptr).
template <class T>
bool IsDefault(const T& value) {
    return value == T{};
}

}  // namespace GenericExtensions
