#pragma once
// Registers the last one created, with no duplicate check.
#include "engine/Component.h"

class EngineObjectSingleton : public engine::Behaviour<EngineObjectSingleton> {
 public:
  static EngineObjectSingleton* GetInstance() { return instance.Get(); }
  void Awake() override { instance = this; }

 private:
  static inline engine::Handle<EngineObjectSingleton> instance;
};
