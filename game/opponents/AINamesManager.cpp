/*
 * Sets up the names containers and passes each request for a name to the container with the asked
 * id. Awake has to run before Next, because it fills in the default containers when none are set
 * and initialises them all.
 */
#include "game/opponents/AINamesManager.h"

#include <memory>

#include "engine/core/Assets.h"

namespace {

StringsContainer MakeContainer(std::string_view id, std::string_view resourcePath,
                               std::string_view saveFile) {
    StringsContainer container;
    container.id = std::string(id);
    // When the load fails the container is still returned, with its id and save file but no list
    // assigned.
    if (auto list = engine::Assets::Load<StringsList>(resourcePath))
        container.strings = std::make_shared<const StringsList>(std::move(*list));
    container.saveFile = std::string(saveFile);
    return container;
}

}  // namespace

void AINamesManager::Awake() {
    if (namesContainers.empty()) namesContainers = DefaultContainers();
    for (StringsContainer& container : namesContainers) container.Initialize();
}

std::string AINamesManager::Next(std::string_view namesContainerID) {
    // Iterates by reference so that dealing a name changes the stored container, not a copy.
    for (StringsContainer& container : namesContainers)
        if (container.id == namesContainerID) return container.Next();
    return StringsContainer::kNoName;
}

std::vector<StringsContainer> AINamesManager::DefaultContainers() {
    std::vector<StringsContainer> containers;
    // Each container has its own save file, so the two do not overwrite each other's progress.
    containers.push_back(MakeContainer(StoryNames, "Bots/Names/Story", "ai_names_story.dat"));
    containers.push_back(MakeContainer(RivalryNames, "Bots/Names/Rivalry", "ai_names_rivalry.dat"));
    return containers;
}
