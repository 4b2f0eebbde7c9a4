/*
 * Keeps one shared handle per type, filled either by the first instance to wake or by the
 * accessor, which searches the scene and then creates an object. Both ways set the handle before
 * running Init, so an Init that asks for the instance gets this one back at once.
 */
#pragma once
// A one-instance base that creates its instance on a new object when none exists. Init runs once
// per instance, whether the instance registered itself or the accessor found or made it.
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/TypeName.h"

template <class T>
class SceneScriptSingleton : public engine::Component {
 public:
  static constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
  static constexpr const char* STR_ProblemDuringTheCreationOf =
      "Problem during the creation of {0}";

  static T* instance() {
    if (T* t = m_Instance.Get()) return t;
    engine::Engine* e = engine::Engine::CurrentOrNull();
    if (!e) return nullptr;
    m_Instance = e->FindObjectOfType<T>();
    if (!m_Instance) {
      T* made = e->CreateObject(STR_TempInstanceOf + foundation::FullTypeNameOf<T>())
                    ->template AddComponent<T>();
      // Adding the component may already have registered it through Awake. This covers a type
      // whose Awake did not, and skips one that is already being destroyed.
      if (!m_Instance && made && !made->destroyPending()) m_Instance = made;
      if (!m_Instance) {
        std::string text = STR_ProblemDuringTheCreationOf;
        text.replace(text.find("{0}"), 3, foundation::FullTypeNameOf<T>());
        engine::Log::Error(text);
        return nullptr;
      }
    }
    T* t = m_Instance.Get();
    static_cast<SceneScriptSingleton*>(t)->RunInit();
    return t;
  }

  virtual void Init() {}

  // A later instance does not replace the registered one and does not run Init here. A type that
  // overrides this must call it to register itself on waking.
  void Awake() override {
    if (!m_Instance) {
      m_Instance = static_cast<T*>(this);
      RunInit();
    }
    engine::Log::Info("Awaking: " + gameObject().name);
  }

  void OnApplicationQuit() override { m_Instance.Reset(); }

 protected:
  static inline engine::Handle<T> m_Instance;

 private:
  void RunInit() {
    if (initialised_) return;
    initialised_ = true;
    Init();
  }
  bool initialised_ = false;
};
