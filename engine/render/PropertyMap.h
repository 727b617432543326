// Named material and shader values: set or replace, and read with a fallback.
#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace engine::detail {

template <class Map, class V>
void PutProperty(Map& map, std::string_view name, V&& v) {
    auto it = map.find(name);
    if (it != map.end())
        it->second = std::forward<V>(v);
    else
        map.emplace(std::string(name), std::forward<V>(v));
}

template <class Map, class V>
V GetProperty(const Map& map, std::string_view name, V fallback) {
    auto it = map.find(name);
    return it != map.end() ? it->second : fallback;
}

}  // namespace engine::detail
