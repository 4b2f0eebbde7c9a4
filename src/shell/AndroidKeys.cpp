/*
 * Turns hardware key presses into actions. WatchKey and the back button's LateUpdate share one
 * pattern: count the lock down, test the key, take the lock again, then call Execute. For the quit
 * button Execute asks for a native dialog, and the answer arrives later as a call by name, which
 * is why Positive and Negative are bound.
 */
#include "shell/AndroidKeys.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "foundation/Platform.h"
#include "foundation/UserData.h"
#include "shell/BackKeyLayers.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"

namespace Zorvan::Android {

void AndroidButton::BindMethods(engine::MethodTable& t) {
  t.Bind("ForceExecute", &AndroidButton::ForceExecute);
}

void AndroidButton::WatchKey() {
  if (!foundation::Platform::HasHardwareKeys()) return;
  if (span > 0) span -= engine().time().deltaTime();
  // A key press during the lock is lost, but a ForceExecute request stays set and runs once the
  // lock ends.
  if (span > 0) return;
  bool pressed = keyCode && engine().input().GetKeyDown(*keyCode) &&
                 !shell::NativeDialogs::HoldsKeys(engine());
  if (!execute && !pressed) return;
  // Taken before the window check, so closing a window also locks the key for a second.
  span = Span;
  // The back key closes the topmost window over the screen before it asks anything.
  if (pressed && !execute && *keyCode == engine::Key::Escape &&
      shell::BackKeyLayers::CloseTopmost())
    return;
  execute = false;
  Execute();
}

void AndroidBackButton::LateUpdate() {
  if (!foundation::Platform::HasHardwareKeys()) return;
  if (span > 0) span -= engine().time().deltaTime();
  if (span > 0 || !engine().input().GetKeyDown(engine::Key::Escape)) return;
  if (shell::NativeDialogs::HoldsKeys(engine())) return;
  span = Span;
  Execute();
}

void AndroidButtonDialogQuit::BindMethods(engine::MethodTable& t) {
  // The base's table comes along, so ForceExecute stays reachable by name here.
  AndroidButton::BindMethods(t);
  t.Bind("Positive", &AndroidButtonDialogQuit::Positive);
  t.Bind("Negative", &AndroidButtonDialogQuit::Negative);
}

void AndroidButtonDialogQuit::SetDefaultDialogs() {
  auto make = [this](const char* title, const char* message, const char* yes, const char* no) {
    AlertDialog::Paramater p;
    p.title = title;
    p.message = message;
    p.positiveButton = AlertDialogButton(yes, &gameObject(), "Positive", "");
    p.negativeButton = AlertDialogButton(no, &gameObject(), "Negative", "");
    return p;
  };
  jp = make("確認", "アプリを終了しますか？", "はい", "いいえ");
  us = make("Check", "App Exit?", "Yes", "No");
}

void AndroidButtonDialogQuit::Execute() {
  std::string country = UserData::CountryCode();
  std::transform(country.begin(), country.end(), country.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Lower-casing lets "JP" and "jp" both pick the Japanese dialog; other codes, an empty one too,
  // get the English one.
  AlertDialog::Show(country == "jp" ? jp : us);
}

void AndroidButtonDialogQuit::Positive() {
  if (MainManager* m = MainManager::instance()) m->ApplicationQuit();
}

}  // namespace Zorvan::Android
