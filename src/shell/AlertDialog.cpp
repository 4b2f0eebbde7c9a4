/*
 * Flattens dialog requests into plug-in calls. The overloads taking a paramater struct unpack it
 * and forward to the long ones, which check Skip and ExistPluginObject before calling. Target
 * objects travel by name alone, so a target has to keep its name until the answer comes back.
 */
#include "shell/AlertDialog.h"

namespace Zorvan::Android {
namespace {

std::string NameOf(engine::GameObject* o) {
  return o ? o->name : std::string();
}

}  // namespace

// Since a none leaves the text non-empty, the next value still adds its own separator: "1", none,
// "2" gives "1__2", and none, "1" gives "__1".
std::string AlertDialog::JoinParams(const DialogParams& params) {
  std::string joined;
  for (const auto& p : params) {
    if (!p) {
      joined += "_";
      continue;
    }
    if (!joined.empty()) joined += "_";
    joined += *p;
  }
  return joined;
}

void AlertDialog::Show(const std::optional<Paramater>& paramater) {
  if (!paramater) return;
  auto part = [](const std::optional<AlertDialogButton>& b) {
    return b ? *b : AlertDialogButton();
  };
  // An absent button turns into empty texts and a null target, whose name is sent as empty, so the
  // call keeps its sixteen arguments in fixed places.
  AlertDialogButton pos = part(paramater->positiveButton);
  AlertDialogButton neu = part(paramater->neutralButton);
  AlertDialogButton neg = part(paramater->negativeButton);
  Show(static_cast<int>(paramater->icon), paramater->title, paramater->message, pos.text,
       pos.sceneNode.Get(), pos.method, pos.value, neu.text, neu.sceneNode.Get(), neu.method,
       neu.value, neg.text, neg.sceneNode.Get(), neg.method, neg.value, paramater->params);
}

void AlertDialog::Show(int icon, const std::string& title, const std::string& message,
                       const std::string& positiveText, engine::GameObject* positiveSceneNode,
                       const std::string& positiveMethod, const std::string& positiveValue,
                       const std::string& neutralText, engine::GameObject* neutralSceneNode,
                       const std::string& neutralMethod, const std::string& neutralValue,
                       const std::string& negativeText, engine::GameObject* negativeSceneNode,
                       const std::string& negativeMethod, const std::string& negativeValue,
                       const DialogParams& params) {
  if (Skip() || !ExistPluginObject()) return;
  Call("show", {icon, title, message, positiveText, NameOf(positiveSceneNode), positiveMethod,
                positiveValue, neutralText, NameOf(neutralSceneNode), neutralMethod, neutralValue,
                negativeText, NameOf(negativeSceneNode), negativeMethod, negativeValue,
                JoinParams(params)});
}

void ProgressDialog::Show(const std::optional<Paramater>& paramater) {
  if (!paramater) return;
  Show(static_cast<int>(paramater->icon), paramater->title, paramater->message);
}

void ProgressDialog::Show(int icon, const std::string& title, const std::string& message) {
  if (Skip() || !ExistPluginObject()) return;
  Call("show", {icon, title, message});
  // Records that the call went out, not what the phone shows; on the early returns the flag keeps
  // its old value.
  isShow_ = true;
}

void ProgressDialog::Close() {
  if (Skip() || !ExistPluginObject()) return;
  Call("close");
  isShow_ = false;
}

}  // namespace Zorvan::Android
