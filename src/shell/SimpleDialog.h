/*
 * Two routes lead to a dialog. A SimpleDialog in a scene holds the description in its fields;
 * Start, OnEnable and Update run CheckOpen, while OnDisable and OnDestroy run CheckAutoClose. Code
 * can instead call the static Open, Close and CloseAll with a DialogManager of its choice.
 * AppExitDialog is a singleton with its own Open and state.
 */
#pragma once
// The newer dialogs: a scene component that describes a dialog and forwards it to the dialog
// manager, the manager's static plug-in calls, and the ready-made exit dialog.
#include <string>

#include "engine/GameObject.h"
#include "foundation/DontDestroyAndroidSingleton.h"
#include "shell/AlertDialog.h"

namespace Velmora::Android {
namespace R {
using drawable = Zorvan::Android::R::drawable;
}

namespace Dialog {

class DialogManager
    : public engine::Behaviour<DialogManager,
                               SceneScript::Singleton::DontDestroyAndroidSingleton<DialogManager>> {
 public:
  // Thirteen strings in a row, so the compiler cannot catch two swapped arguments. After title and
  // text come text, node and method for the positive, neutral and negative choice in turn, then
  // icon and parameter.
  void OpenDialog(const std::string& title, const std::string& text,
                  const std::string& positiveText, const std::string& positiveSceneNode,
                  const std::string& positiveMethod, const std::string& neutralText,
                  const std::string& neutralSceneNode, const std::string& neutralMethod,
                  const std::string& negativeText, const std::string& negativeSceneNode,
                  const std::string& negativeMethod, const std::string& icon,
                  const std::string& parameter);
  void CloseDialog();
  void CloseAllDialog();
};

class SimpleDialog : public engine::Behaviour<SimpleDialog> {
 public:
  bool open = false;
  bool autoClose = false;
  std::string title;
  std::string text;
  std::string positiveText;
  // A handle, not a pointer: the target may be destroyed while this component still refers to it.
  engine::Handle<engine::GameObject> positiveSceneNode;
  std::string positiveMethod;
  std::string neutralText;
  engine::Handle<engine::GameObject> neutralSceneNode;
  std::string neutralMethod;
  std::string negativeText;
  engine::Handle<engine::GameObject> negativeSceneNode;
  std::string negativeMethod;
  // Typed here, while the static Open and OpenDialog take the icon as a string.
  R::drawable icon = R::drawable::ic_dialog_alert;
  std::string parameter;

  void Start() override { CheckOpen(); }
  void OnEnable() override { CheckOpen(); }
  // Runs each frame on top of Start and OnEnable, so CheckOpen must cope with being called again
  // after it has opened a dialog.
  void Update() override { CheckOpen(); }
  void OnDisable() override { CheckAutoClose(); }
  // A component that is disabled and later destroyed passes through CheckAutoClose twice.
  void OnDestroy() override { CheckAutoClose(); }
  static void BindMethods(engine::MethodTable& table);

  void Open();
  void Close() { Close(DialogManager::Instance()); }
  void CloseAll() { CloseAll(DialogManager::Instance()); }
  static void Open(DialogManager* instance, const std::string& title, const std::string& text,
                   const std::string& positiveText, engine::GameObject* positiveSceneNode,
                   const std::string& positiveMethod, const std::string& neutralText,
                   engine::GameObject* neutralSceneNode, const std::string& neutralMethod,
                   const std::string& negativeText, engine::GameObject* negativeSceneNode,
                   const std::string& negativeMethod, const std::string& icon,
                   const std::string& parameter);
  static void Close(DialogManager* instance);
  static void CloseAll(DialogManager* instance);

 protected:
  void CheckOpen();
  void CheckAutoClose();
};

}  // namespace Dialog

class AppExitDialog
    : public engine::Behaviour<AppExitDialog,
                               SceneScript::Singleton::DontDestroyAndroidSingleton<AppExitDialog>> {
 public:
  std::string id;
  bool isCreate = false;

  void Awake() override;
  // The order differs from OpenDialog: `parameter` comes fourth, before the neutral and negative
  // texts. The neutral choice has a URL in place of a node and method.
  void Open(const std::string& positiveText, const std::string& positiveSceneNode,
            const std::string& positivelMethod, const std::string& parameter,
            const std::string& neutralText, const std::string& negativeText,
            const std::string& neutralURL);
};

}  // namespace Velmora::Android
