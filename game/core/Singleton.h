// Base of every manager: one reachable instance of T per run, found in the loaded scenes or
// created on a new object that survives scene loads.
//
//   class UserPreferences : public Singleton<UserPreferences> { ... };
//   if (UserPreferences* prefs = UserPreferences::instance()) prefs->Save();
//
// The pointer is valid for the call; keep an engine::Ref<T> to hold on to it.
//
// The bookkeeping that other engines keep in statics (instance, lock, applicationIsQuitting)
// lives in the current engine::Runtime (RunState<SingletonState<T>>), so it exists once per T
// for a run and every new Runtime (each test World) starts fresh.
//
// A manager that overrides OnDestroy must call Singleton<T>::OnDestroy(): that is what stops
// the instance being handed out or re-created after its object is gone.
#pragma once
#include <concepts>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

struct SingletonTypeNames {
    // Demangled class name without its namespaces ("Trackers::Foo" -> "Foo").
    static std::string Readable(const std::type_info& type);
};

template <class T>
struct SingletonState {
    engine::Ref<T> instance;     // handed out; empty until first requested or once destroyed
    std::recursive_mutex lock;   // recursive: T's Awake may ask for its own instance
    bool applicationIsQuitting = false;  // never returns to false within a run
};

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The one T, or nullptr once a T's object has been destroyed in this run.
    static T* instance();

    // The name used for the created object and in log lines. A manager may provide its own
    // `static std::string TypeName()`; otherwise the demangled class name is used.
    static std::string SingletonTypeName() {
        if constexpr (requires {
                          { T::TypeName() } -> std::convertible_to<std::string>;
                      })
            return std::string(T::TypeName());
        else
            return SingletonTypeNames::Readable(typeid(T));
    }

protected:
    Singleton() = default;
    void OnDestroy() override { State().applicationIsQuitting = true; }

private:
    static SingletonState<T>& State() {
        return engine::Runtime::current().RunState<SingletonState<T>>();
    }
};

template <class T>
T* Singleton<T>::instance() {
    SingletonState<T>& state = State();
    if (state.applicationIsQuitting) {
        engine::Debug::LogWarning("[Singleton] Instance '" + SingletonTypeName() +
                                  "' already destroyed on application quit. Won't create again - "
                                  "returning null.");
        return nullptr;
    }

    std::lock_guard<std::recursive_mutex> guard(state.lock);
    if (state.instance) return state.instance.get();

    std::vector<T*> found = engine::FindObjectsOfType<T>();
    state.instance.Reset(found.empty() ? nullptr : found.front());

    if (found.size() > 1) {
        engine::Debug::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
        return state.instance.get();
    }

    if (found.empty()) {
        engine::GameObject& singleton = engine::GameObject::Create("(singleton) " + SingletonTypeName());
        T& component = singleton.AddComponent<T>();
        state.instance.Reset(&component);
        engine::DontDestroyOnLoad(singleton);
        engine::Debug::LogWarning("[Singleton] An instance of " + SingletonTypeName() +
                                  " is needed in the scene, so '" + singleton.name +
                                  "' was created with DontDestroyOnLoad.");
    } else {
        engine::Debug::Log("[Singleton] Using instance already created: " +
                           state.instance->gameObject().name);
    }
    return state.instance.get();
}
