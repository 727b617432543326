// The bots' display names: shuffled names lists by id, each dealt name by name (see
// StringsContainer). Every container is initialised when the component is created.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/opponents/StringsContainer.h"

class AINamesManager : public engine::Behaviour {
public:
    static constexpr std::string_view StoryNames = "story";
    static constexpr std::string_view RivalryNames = "rivalry";

    // Set with the scene; a manager created without any takes DefaultContainers().
    std::vector<StringsContainer> namesContainers;

    void Awake() override;

    // The next name of the first container with exactly that id; "TBD" when there is none.
    std::string Next(std::string_view namesContainerID);

    // The game's lists: "story" from "Bots/Names/Story" saved in "ai_names_story.dat",
    // "rivalry" from "Bots/Names/Rivalry" saved in "ai_names_rivalry.dat". A list that
    // cannot be read is logged and its container has no names.
    static std::vector<StringsContainer> DefaultContainers();
};
