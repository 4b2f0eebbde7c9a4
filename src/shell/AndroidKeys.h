#pragma once
// Hardware keys: components that watch one key after every per-frame step, lock themselves for
// a second after each action and run it. The quit button asks in a native dialog whether to
// leave and quits through the app manager.
#include <optional>

#include "engine/Input.h"
#include "shell/AlertDialog.h"

namespace Zorvan::Android {

class AndroidButton : public engine::Behaviour<AndroidButton> {
 public:
  static constexpr float Span = 1.0f;
  std::optional<engine::Key> keyCode;
  float span = 0;
  bool execute = false;

  std::optional<engine::Key> KeyCode() const { return keyCode; }
  void SetKeyCode(std::optional<engine::Key> key) { keyCode = key; }
  void ForceExecute() { execute = true; }

  virtual void Execute() = 0;
  virtual void PauseChanged(bool paused) {
    if (!paused) span = 0;
  }
  virtual void WatchKey();

  void LateUpdate() override { WatchKey(); }
  double StepDueIn() const override { return kNever; }  // follows input and others
  void OnApplicationPause(bool paused) override { PauseChanged(paused); }
  static void BindMethods(engine::MethodTable& table);
};

class AndroidBackButton : public engine::Behaviour<AndroidBackButton> {
 public:
  static constexpr float Span = 1.0f;
  float span = 0;

  virtual void Execute() = 0;
  void LateUpdate() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  void OnApplicationPause(bool paused) override {
    if (!paused) span = 0;
  }
};

class AndroidButtonDialogQuit : public engine::Behaviour<AndroidButtonDialogQuit, AndroidButton> {
 public:
  AlertDialog::Paramater jp;
  AlertDialog::Paramater us;

  AndroidButtonDialogQuit() { keyCode = engine::Key::Escape; }
  // The dialogs' usual texts, with this object as the receiver of both buttons.
  void SetDefaultDialogs();
  void Execute() override;
  virtual void Positive();
  void Negative() {}
  static void BindMethods(engine::MethodTable& table);
};

class AndroidButtonDialogQuitCustom
    : public engine::Behaviour<AndroidButtonDialogQuitCustom, AndroidButtonDialogQuit> {};

}  // namespace Zorvan::Android
