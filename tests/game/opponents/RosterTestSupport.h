// Shared pieces of the bot roster tests: files in the world's data folder carried over to the
// next run, and small skin catalogues made in code.
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/testing/World.h"
#include "game/economy/SkinData.h"
#include "game/economy/SkinsSet.h"

namespace roster_test {

// An unopenable file gives nullopt, which keeps a missing file apart from an empty one: that one
// comes back as an empty string. Binary mode returns the bytes as they are on disk, so texts can
// be compared exactly.
inline std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// An output stream does not create missing folders, so they are made first. The old content is
// dropped, and the temporary stream closes at the end of its statement, so the text can be read
// back as soon as this returns.
inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A file of the world's data folder ("ai_dat.dat").
inline std::optional<std::string> DataFile(const engine::testing::World& world,
                                           const std::string& name) {
    return ReadText(world.dataDir() / name);
}

// T picks the class and type the tag stored in it. Both are needed because helmets and bodies
// share BodySkinData and differ in skinType alone.
template <class T>
std::shared_ptr<T> Piece(const std::string& name, SkinType type) {
    auto skin = std::make_shared<T>();
    skin->name = name;
    skin->skinType = type;
    return skin;
}
inline std::shared_ptr<BodySkinData> Head(const std::string& name) {
    return Piece<BodySkinData>(name, SkinType::Helmet);
}
inline std::shared_ptr<BodySkinData> Body(const std::string& name) {
    return Piece<BodySkinData>(name, SkinType::Body);
}
inline std::shared_ptr<BikeSkinData> Bike(const std::string& name) {
    return Piece<BikeSkinData>(name, SkinType::Bike);
}
inline std::shared_ptr<TraceSkinData> Trace(const std::string& name) {
    return Piece<TraceSkinData>(name, SkinType::Trace);
}
// Each piece may be null. The name is built from the head before the head is moved into the set,
// because afterwards the pointer would be empty; without a head the set is called "Set_none".
inline std::shared_ptr<SkinsSet> Set(std::shared_ptr<BodySkinData> head,
                                     std::shared_ptr<BodySkinData> body,
                                     std::shared_ptr<TraceSkinData> trace) {
    auto set = std::make_shared<SkinsSet>();
    set->name = "Set_" + (head ? head->name : std::string("none"));
    set->headSkin = std::move(head);
    set->bodySkin = std::move(body);
    set->traceSkin = std::move(trace);
    return set;
}

}  // namespace roster_test
