// Data assets: read-only JSON files by resource path ("Skins Library" is data/Skins Library.json),
// parsed once per runtime and cached. Records declare their fields with
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT (or their own from_json) and load with
// Assets::Load<T> or Assets::Get<T>. Bad input gives nullptr / nullopt and an error line,
// never an exception. Records read their members with engine::DataRead, so a value out of
// its range is logged with the file and key and the member's default is used.
#pragma once
#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/DataRead.h"
#include "engine/core/Debug.h"

namespace engine {

struct Assets {
    // The parsed document, or nullptr (missing or malformed, logged once per runtime).
    // Owned by the cache: valid until the runtime ends or ClearCache; do not store.
    static const nlohmann::json* LoadJson(std::string_view resourcePath);

    // A fresh record converted from the document; nullopt (logged) when the document is
    // missing, malformed, or its values do not fit T.
    template <class T>
    static std::optional<T> Load(std::string_view resourcePath) {
        const nlohmann::json* doc = LoadJson(resourcePath);
        if (!doc) return std::nullopt;
        const DataRead::Source source(resourcePath);  // names the file in range warnings
        try {
            return doc->get<T>();
        } catch (const std::exception& e) {
            Debug::LogError("Data asset '" + std::string(resourcePath) +
                            "' does not fit its record: " + e.what());
            return std::nullopt;
        }
    }

    // Like Load, converted once and kept in the cache; nullptr on failure. Do not store.
    template <class T>
    static const T* Get(std::string_view resourcePath) {
        TypedSlot& slot = Slot(typeid(T), resourcePath);
        if (!slot.tried) {
            slot.tried = true;
            if (auto value = Load<T>(resourcePath)) slot.value = std::make_shared<T>(std::move(*value));
        }
        return static_cast<const T*>(slot.value.get());
    }

    // Forgets every cached document and record of the current runtime.
    static void ClearCache();

private:
    struct TypedSlot {
        bool tried = false;
        std::shared_ptr<void> value;
    };
    static TypedSlot& Slot(std::type_index type, std::string_view resourcePath);
};

}  // namespace engine
