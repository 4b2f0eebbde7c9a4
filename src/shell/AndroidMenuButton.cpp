/*
 * Answers the menu key in two ways. The first class watches the key itself behind a lock, joins
 * its items into four parallel texts and sends them to the plug-in at the end of the frame. The
 * second learns of the press from AndroidManager, fills in the dialog it inherits and opens it.
 */
#include "shell/AndroidMenuButton.h"

#include "engine/Engine.h"
#include "foundation/AndroidManager.h"
#include "foundation/Platform.h"
#include "foundation/UserData.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"

namespace Zorvan::Android {

void AndroidMenuButton::LateUpdate() {
  if (!foundation::Platform::HasHardwareKeys()) return;
  if (span > 0) span -= engine().time().deltaTime();
  if (span > 0 || !engine().input().GetKeyDown(engine::Key::Menu)) return;
  if (shell::NativeDialogs::HoldsKeys(engine())) return;
  span = Span;
  StartTask(ShowMenu(item));
}

std::vector<std::string> AndroidMenuButton::JoinItems(
    const std::vector<std::optional<Item>>& items) {
  std::vector<std::string> texts(4);
  bool firstItem = true;
  for (const auto& entry : items) {
    if (!entry) continue;
    engine::GameObject* target = entry->target.Get();
    std::string fields[4] = {entry->text,
                             entry->icon == R::drawable::none
                                 ? std::string()
                                 : std::to_string(static_cast<int>(entry->icon)),
                             target ? target->name : std::string(), entry->method};
    // The separator hangs on the item's place, not on empty text, so the four lists stay aligned.
    // Items ("A", no icon, no target, "Go") and ("B", btn_star, "Menu", "Open") give "A_B",
    // "_17301514", "_Menu" and "Go_Open".
    for (int i = 0; i < 4; ++i) texts[i] += (firstItem ? "" : "_") + fields[i];
    firstItem = false;
  }
  return texts;
}

// The items come by value because the coroutine resumes later in the frame and must not depend on
// the caller's list.
engine::Task AndroidMenuButton::ShowMenu(std::vector<std::optional<Item>> items) {
  if (items.empty()) co_return;
  co_await engine::EndOfFrame();
  auto texts = JoinItems(items);
  CallStatic("Show", {texts[0], texts[1], texts[2], texts[3], std::string(Split)});
}

}  // namespace Zorvan::Android

namespace Velmora::Android {

void AndroidMenuButton::BindMethods(engine::MethodTable& t) {
  Dialog::SimpleDialog::BindMethods(t);
  t.Bind("Positive", &AndroidMenuButton::Positive);
  t.Bind("Neutral", &AndroidMenuButton::Neutral);
  t.Bind("Negative", &AndroidMenuButton::Negative);
}

void AndroidMenuButton::Update() {
  CheckOpen();
  if (!AndroidManager::AndroidButton(engine::Key::Menu)) return;
  // Read at each press, so the texts follow a language changed since the last one.
  bool jp = Zorvan::Android::UserData::IsJapanese();
  title = jp ? "終了しますか？" : "Exit the app?";
  positiveText = jp ? "はい" : "Yes";
  negativeText = jp ? "いいえ" : "No";
  Open();
}

void AndroidMenuButton::Positive() {
  if (MainManager* m = MainManager::instance()) m->ApplicationQuit();
}

}  // namespace Velmora::Android
