/*
 * Turns dialog requests into static calls on a native plug-in, with every argument sent as text.
 * SimpleDialog holds the settings of one dialog and passes them to the DialogManager instance,
 * which makes the plug-in call; without an instance it logs a message and stops. The exit dialog
 * talks to its plug-in directly and announces its id in Awake before it can be opened.
 */
#include "shell/SimpleDialog.h"

#include "foundation/Debug.h"

namespace Velmora::Android {
namespace Dialog {
namespace {

constexpr const char* kNoManager =
    "Velmora.Android.Dialog.DialogManager.Instanceが生成されていません。";

// A missing node becomes an empty name, so a button without a target can still be passed on.
std::string NameOf(engine::GameObject* o) {
  return o ? o->name : std::string();
}

}  // namespace

void DialogManager::OpenDialog(const std::string& title, const std::string& text,
                               const std::string& positiveText,
                               const std::string& positiveSceneNode,
                               const std::string& positiveMethod, const std::string& neutralText,
                               const std::string& neutralSceneNode,
                               const std::string& neutralMethod, const std::string& negativeText,
                               const std::string& negativeSceneNode,
                               const std::string& negativeMethod, const std::string& icon,
                               const std::string& parameter) {
  // The plug-in receives these by position: title and text, then caption, node and method for the
  // positive, neutral and negative buttons, then icon and parameter. Changing the order here
  // changes what each value means on the other side.
  CallStaticAction("openDialog", {title, text, positiveText, positiveSceneNode, positiveMethod,
                                  neutralText, neutralSceneNode, neutralMethod, negativeText,
                                  negativeSceneNode, negativeMethod, icon, parameter});
}

void DialogManager::CloseDialog() {
  CallStaticAction("closeDialog");
}

void DialogManager::CloseAllDialog() {
  CallStaticAction("closeAllDialog");
}

void SimpleDialog::BindMethods(engine::MethodTable& t) {
  // Each name has an overload that takes a manager, so the cast picks the one without arguments
  // for binding.
  t.Bind("Open", static_cast<void (SimpleDialog::*)()>(&SimpleDialog::Open));
  t.Bind("Close", static_cast<void (SimpleDialog::*)()>(&SimpleDialog::Close));
  t.Bind("CloseAll", static_cast<void (SimpleDialog::*)()>(&SimpleDialog::CloseAll));
}

void SimpleDialog::CheckOpen() {
  if (!open) return;
  // Cleared before the call, so one request opens one dialog; it is used up even if no manager
  // exists to show it.
  open = false;
  Open();
}

void SimpleDialog::CheckAutoClose() {
  if (!autoClose) return;
  autoClose = false;
  // Closes all dialogs, not just the one this component opened.
  CloseAll();
}

void SimpleDialog::Open() {
  // The icon's enum value travels as decimal text, so a value of 2 is sent as "2".
  Open(DialogManager::Instance(), title, text, positiveText, positiveSceneNode.Get(),
       positiveMethod, neutralText, neutralSceneNode.Get(), neutralMethod, negativeText,
       negativeSceneNode.Get(), negativeMethod, std::to_string(static_cast<int>(icon)), parameter);
}

void SimpleDialog::Open(DialogManager* instance, const std::string& title, const std::string& text,
                        const std::string& positiveText, engine::GameObject* positiveSceneNode,
                        const std::string& positiveMethod, const std::string& neutralText,
                        engine::GameObject* neutralSceneNode, const std::string& neutralMethod,
                        const std::string& negativeText, engine::GameObject* negativeSceneNode,
                        const std::string& negativeMethod, const std::string& icon,
                        const std::string& parameter) {
  if (!instance) {
    Debug::Log(kNoManager);
    return;
  }
  // Objects cannot cross to the plug-in, so only their names go. A target therefore needs a name
  // that identifies it in the scene.
  instance->OpenDialog(title, text, positiveText, NameOf(positiveSceneNode), positiveMethod,
                       neutralText, NameOf(neutralSceneNode), neutralMethod, negativeText,
                       NameOf(negativeSceneNode), negativeMethod, icon, parameter);
}

void SimpleDialog::Close(DialogManager* instance) {
  if (!instance) {
    Debug::Log(kNoManager);
    return;
  }
  instance->CloseDialog();
}

void SimpleDialog::CloseAll(DialogManager* instance) {
  if (!instance) {
    Debug::Log(kNoManager);
    return;
  }
  instance->CloseAllDialog();
}

}  // namespace Dialog

void AppExitDialog::Awake() {
  RegisterInstance();
  // Keeps Create from being sent again once the flag is set.
  if (isCreate) return;
  isCreate = true;
  CallStaticAction("Create", {id});
}

void AppExitDialog::Open(const std::string& positiveText, const std::string& positiveSceneNode,
                         const std::string& positivelMethod, const std::string& parameter,
                         const std::string& neutralText, const std::string& negativeText,
                         const std::string& neutralURL) {
  if (!GetPlugin()) return;
  // The id comes first, the same one that Create was given. The neutral button carries a URL
  // instead of a node and method.
  CallStaticAction("Open", {id, positiveText, positiveSceneNode, positivelMethod, parameter,
                            neutralText, negativeText, neutralURL});
}

}  // namespace Velmora::Android
