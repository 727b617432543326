// Scenes own their objects. Builders registered by name fill a scene when it loads.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    // Every object of the scene in creation order (roots and children). Do not store.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// Result of LoadSceneAsync: isDone turns true once the new scene is active.
struct AsyncOperation {
    bool isDone = false;
    float progress = 0.0f;          // 0..0.9 while loading, 1 when done
    bool allowSceneActivation = true;
    int priority = 0;
    Event<AsyncOperation&> completed;
};

using SceneBuilder = std::function<void(Scene&)>;

struct SceneManager {
    // Registers a scene builder under a name; the registry is process-wide.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();  // sorted

    // Replaces the active scene when the current frame ends. Unknown names log an error.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();
    static int sceneCount();
    static Scene& GetSceneAt(int index);

    // (previous active scene name, new active scene)
    static Event<const std::string&, Scene&>& activeSceneChanged();
    static Event<Scene&>& sceneLoaded();
};

// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject& obj);

}  // namespace engine
