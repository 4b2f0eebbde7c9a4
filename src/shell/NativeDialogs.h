#pragma once
// The desktop's stand-in for the phone's own dialogs: a dimmed full-screen layer above every
// scene with a framed box, its title, its text and its buttons. A pressed button answers by
// object and method name, as the phone's dialogs do, and closes its dialog.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace shell {

struct NativeDialogButton {
  std::string caption;
  std::string objectName;  // receiver of the answer; empty: the button only closes
  std::string method;
  std::string value;
  std::function<void()> after;  // runs once the answer has been posted
};

struct NativeDialogView {
  std::string kind;  // "alert", "progress", "simple", "exit", "menu"
  std::string title;
  std::string message;
  std::vector<NativeDialogButton> buttons;
};

// The component on each shown dialog's root object.
class NativeDialog : public engine::Behaviour<NativeDialog> {
 public:
  NativeDialogView view;
  void Press(int index);
};

class NativeDialogs {
 public:
  static constexpr const char* kRootName = "Native Dialogs";
  static NativeDialog* Present(engine::Engine& engine, NativeDialogView view);
  // Closes the newest dialog of a kind ("" = any kind), or every one of them.
  static void Close(engine::Engine& engine, const std::string& kind);
  static void CloseAll(engine::Engine& engine, const std::string& kind = "");
  static std::vector<NativeDialog*> Shown(engine::Engine& engine);
  // As on the phone, the game's key watchers get no keys while a dialog is up; the back key
  // cancels the top dialog instead.
  static bool HoldsKeys(engine::Engine& engine);
};

// Registers the desktop plug-ins of the dialog, progress, dialog-manager, exit-dialog and menu
// classes.
void RegisterDesktopDialogPlugins();

}  // namespace shell
