#pragma once
// The menu key: the older form hands a list of items to the phone's menu, the newer one opens
// an exit dialog.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "shell/AlertDialog.h"
#include "shell/SimpleDialog.h"

namespace Zorvan::Android {

struct AndroidMenuButtonItem {
  std::string text;
  R::drawable icon = R::drawable::none;
  engine::Handle<engine::GameObject> target;
  std::string method;
};

class AndroidMenuButton
    : public engine::Behaviour<AndroidMenuButton, AndroidBase<AndroidMenuButton>> {
 public:
  using Item = AndroidMenuButtonItem;
  static constexpr const char* kClassName = "com.velmora.utility.MenuActivity";
  static constexpr float Span = 1.0f;
  static constexpr int MenuCount = 6;
  float span = 0;
  std::vector<std::optional<Item>> item;

  std::string ClassName() const override { return kClassName; }
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override {
    if (!paused) span = 0;
  }
  // The four joined texts of the plug-in call: captions, icons, targets, methods.
  static std::vector<std::string> JoinItems(const std::vector<std::optional<Item>>& items);

 private:
  engine::Task ShowMenu(std::vector<std::optional<Item>> items);
};

}  // namespace Zorvan::Android

namespace Velmora::Android {

class AndroidMenuButton : public engine::Behaviour<AndroidMenuButton, Dialog::SimpleDialog> {
 public:
  void Update() override;
  void Positive();
  void Neutral() {}
  void Negative() {}
  static void BindMethods(engine::MethodTable& table);
};

}  // namespace Velmora::Android
