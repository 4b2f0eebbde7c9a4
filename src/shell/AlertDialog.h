#pragma once
// The older wrappers of the phone's own dialogs: an alert with up to three buttons and a
// progress dialog. A dialog never answers through a result: the plug-in later sends the pressed
// button's method by name to the object named for that button.
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ResetForTests.h"
#include "foundation/AndroidBase.h"

namespace Zorvan::Android::R {
// The platform's built-in drawables the game names, by their platform ids.
enum class drawable : int {
  none = 0,
  alert_dark_frame = 17301504,
  btn_star = 17301514,
  ic_dialog_alert = 17301543,
  ic_menu_help = 17301568,
  ic_dialog_info = 17301659,
  dialog_holo_light_frame = 17301683,
};
}  // namespace Zorvan::Android::R

namespace Zorvan::Android {

struct AlertDialogButton {
  std::string text;
  engine::Handle<engine::GameObject> sceneNode;
  std::string method;
  std::string value;
  AlertDialogButton() = default;
  AlertDialogButton(std::string text_, engine::GameObject* sceneNode_, std::string method_,
                    std::string value_)
      : text(std::move(text_)),
        sceneNode(sceneNode_),
        method(std::move(method_)),
        value(std::move(value_)) {}
};

// Loose extra values: none elements stay none.
using DialogParams = std::vector<std::optional<std::string>>;

struct AlertDialogParamater {
  using Button = AlertDialogButton;
  R::drawable icon = R::drawable::ic_dialog_alert;
  std::string title;
  std::string message;
  std::optional<Button> positiveButton;
  std::optional<Button> neutralButton;
  std::optional<Button> negativeButton;
  DialogParams params;
};

class AlertDialog : public engine::Behaviour<AlertDialog, AndroidBase<AlertDialog>> {
 public:
  using Paramater = AlertDialogParamater;
  static constexpr const char* kClassName = "com.velmora.utility.Dialog";
  std::string ClassName() const override { return kClassName; }

  static void Show(const std::optional<Paramater>& paramater);
  static void Show(int icon, const std::string& title, const std::string& message,
                   const std::string& positiveText, engine::GameObject* positiveSceneNode,
                   const std::string& positiveMethod, const std::string& positiveValue,
                   const std::string& neutralText, engine::GameObject* neutralSceneNode,
                   const std::string& neutralMethod, const std::string& neutralValue,
                   const std::string& negativeText, engine::GameObject* negativeSceneNode,
                   const std::string& negativeMethod, const std::string& negativeValue,
                   const DialogParams& params);
  // "1_2_3"; a none element adds one "_"; an empty first text leaves out the next separator.
  static std::string JoinParams(const DialogParams& params);
};

struct ProgressDialogParamater {
  R::drawable icon = R::drawable::ic_dialog_alert;
  std::string title;
  std::string message;
};

class ProgressDialog : public engine::Behaviour<ProgressDialog, AndroidBase<ProgressDialog>> {
 public:
  using Paramater = ProgressDialogParamater;
  static constexpr const char* kClassName = "com.velmora.utility.ProgressDialog";
  std::string ClassName() const override { return kClassName; }

  static bool IsShow() { return isShow_; }
  static void Show(const std::optional<Paramater>& paramater);
  static void Show(int icon, const std::string& title, const std::string& message);
  static void Close();

 private:
  static inline bool isShow_ = false;
  static inline engine::ResetForTests resetShown_{[] { isShow_ = false; }};
};

}  // namespace Zorvan::Android
