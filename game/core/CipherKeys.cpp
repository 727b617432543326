#include "game/core/CipherKeys.h"

#include "engine/core/Debug.h"
#include "game/core/DES.h"

std::string CipherKeys::Get(std::string_view name, std::string_view fallback) {
    // Settings come later; until then every key is its default.
    std::string value(fallback);
    if (value.size() != DES::kKeySize) {
        engine::Debug::LogError("Cipher key setting '" + std::string(name) +
                                "' is not 8 characters; using its default");
        return std::string(fallback);
    }
    return value;
}
