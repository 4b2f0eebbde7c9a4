#pragma once
// Two empty components that scenes place as anchors: every callback of CommonBase does nothing,
// and DebugDrawCenter has no behaviour at all.
#include "engine/Component.h"

class CommonBase : public engine::Behaviour<CommonBase> {
 public:
  void Awake() override {}
  void Start() override {}
  void Update() override {}
  double StepDueIn() const override { return kNever; }  // follows input and others
  void LateUpdate() override {}
  void FixedUpdate() override {}
  void OnDestroy() override {}
  void OnEnable() override {}
  void OnDisable() override {}
  void OnApplicationPause(bool) override {}
  void OnApplicationFocus(bool) override {}
  void OnApplicationQuit() override {}
};

class DebugDrawCenter : public engine::Behaviour<DebugDrawCenter> {};
