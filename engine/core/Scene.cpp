/*
 * Keeps a process-wide table of named scene builders and turns load calls into requests on the
 * current Runtime. LoadScene and LoadSceneAsync check the name against the table first, so an
 * unknown name never reaches the Runtime. The active scene and the scene events live in the
 * Runtime and are only forwarded from here.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

// Defined here because the header only forward-declares GameObject, and destroying the owning
// pointers needs the complete type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

namespace {
// A function-local static is built on first use, so scenes can be registered during static
// initialisation of other source files.
std::map<std::string, SceneBuilder>& Registry() {
    static std::map<std::string, SceneBuilder> r;
    return r;
}
}  // namespace

namespace detail {
// Null for an unknown name. Map nodes don't move, so the pointer survives later registrations,
// though registering the same name again replaces the builder it points to.
const SceneBuilder* FindSceneBuilder(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}
}  // namespace detail

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    Registry()[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        return false;
    }
    // True means the request was handed over, not that the scene is loaded.
    Runtime::current().RequestSceneLoad(name, nullptr);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
        // An unknown name still yields an operation, already finished, so callers that poll isDone
        // don't wait forever.
        op->isDone = true;
        op->progress = 1.0f;
        return op;
    }
    Runtime::current().RequestSceneLoad(name, op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return Runtime::current().activeScene(); }
int SceneManager::sceneCount() { return 1; }
Scene& SceneManager::GetSceneAt(int) { return Runtime::current().activeScene(); }

Event<const std::string&, Scene&>& SceneManager::activeSceneChanged() {
    return Runtime::current().activeSceneChanged;
}
Event<Scene&>& SceneManager::sceneLoaded() { return Runtime::current().sceneLoaded; }

void DontDestroyOnLoad(GameObject& obj) {
    Runtime& rt = Runtime::current();
    GameObject& root = obj.transform().root().gameObject();
    if (&root != &obj)
        Debug::LogWarning("DontDestroyOnLoad only works for root objects; keeping its root '" +
                          root.name + "'");
    // The root moves, not the object passed in; a second call finds it in the persistent scene and
    // does nothing.
    if (root.scene() != &rt.dontDestroyScene()) rt.MoveToScene(root, rt.dontDestroyScene());
}

}  // namespace engine
