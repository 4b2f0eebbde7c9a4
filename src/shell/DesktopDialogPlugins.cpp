// The desktop plug-ins behind the phone's dialog classes: each call puts a native-looking
// dialog into the game window; a pressed button answers by name like the phone's dialog.
#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "shell/MainManager.h"
#include "shell/NativeDialogs.h"

namespace shell {
namespace {

using engine::PluginArgs;
using engine::PluginValue;

// Reads an argument as text whatever the caller sent: a number becomes its decimal digits, and a
// missing argument or one of another type becomes an empty string. The plug-ins below rely on this
// and read their positions without checking the count.
std::string Text(const PluginArgs& args, size_t i) {
  if (i >= args.size()) return {};
  if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  if (auto* n = std::get_if<int>(&args[i])) return std::to_string(*n);
  return {};
}

// Gives at least one part, so an empty text yields one empty string. "A|B" split at "|" finds the
// separator at 1, stores "A", goes on from 2 and stores "B" as the rest.
std::vector<std::string> Split(const std::string& text, const std::string& sep) {
  std::vector<std::string> parts;
  // An empty separator would be found at every start position without moving on, and the loop
  // would never end.
  if (sep.empty()) return {text};
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + sep.size();
  }
  return parts;
}

engine::Engine* Running() {
  return engine::Engine::CurrentOrNull();
}

// With no engine running the dialog is dropped, and the plug-in call still returns normally.
void Present(NativeDialogView view) {
  if (engine::Engine* e = Running()) NativeDialogs::Present(*e, std::move(view));
}

// Three buttons, each (caption, receiver, method, value), from `first` on.
NativeDialogView ThreeButtons(const std::string& kind, const std::string& title,
                              const std::string& message, const PluginArgs& args, size_t first,
                              size_t stride, const std::string* sharedValue) {
  // With first 3 and stride 4, button 1 starts at argument 7: caption 7, receiver 8, method 9,
  // value 10. A shared value, when given, replaces the fourth field of all three buttons.
  NativeDialogView view{kind, title, message, {}};
  for (int b = 0; b < 3; ++b) {
    size_t at = first + b * stride;
    std::string value = sharedValue ? *sharedValue : Text(args, at + 3);
    view.buttons.push_back({Text(args, at), Text(args, at + 1), Text(args, at + 2), value, {}});
  }
  return view;
}

// Goes through the main manager while there is one, so that its own quitting steps run; the engine
// is stopped directly only without it.
void QuitGame() {
  if (MainManager* m = MainManager::instance()) {
    m->ApplicationQuit();
  } else if (engine::Engine* e = Running()) {
    e->Quit();
  }
}

// An object with an instance call, hence AllowConstruction. Title and message are arguments 1 and
// 2, the buttons fill 3 to 14, and argument 0 is not read.
std::shared_ptr<engine::ScriptedPlugin> AlertPlugin() {
  auto p = std::make_shared<engine::ScriptedPlugin>();
  p->AllowConstruction();
  p->OnCall("show", [](const PluginArgs& a) {
    Present(ThreeButtons("alert", Text(a, 1), Text(a, 2), a, 3, 4, nullptr));
    return PluginValue{};
  });
  return p;
}

std::shared_ptr<engine::ScriptedPlugin> ProgressPlugin() {
  auto p = std::make_shared<engine::ScriptedPlugin>();
  p->AllowConstruction();
  p->OnCall("show", [](const PluginArgs& a) {
    // Closing the earlier one first makes a second "show" replace the progress dialog instead of
    // stacking another on it. The dialog has no buttons, so it relies on "close" or the next
    // "show" to go away.
    if (engine::Engine* e = Running()) NativeDialogs::CloseAll(*e, "progress");
    Present({"progress", Text(a, 1), Text(a, 2), {}});
    return PluginValue{};
  });
  p->OnCall("close", [](const PluginArgs&) {
    if (engine::Engine* e = Running()) NativeDialogs::CloseAll(*e, "progress");
    return PluginValue{};
  });
  return p;
}

// Static calls only. The closing calls name the "simple" kind, the one openDialog uses, and so are
// not aimed at alerts or progress dialogs.
std::shared_ptr<engine::ScriptedPlugin> DialogManagerPlugin() {
  auto p = std::make_shared<engine::ScriptedPlugin>();
  p->OnStatic("openDialog", [](const PluginArgs& a) {
    // One value for all three buttons, which here take only three arguments each: button 2 reads
    // 8, 9 and 10.
    std::string parameter = Text(a, 12);
    NativeDialogView view{"simple", Text(a, 0), Text(a, 1), {}};
    for (int b = 0; b < 3; ++b)
      view.buttons.push_back(
          {Text(a, 2 + b * 3), Text(a, 3 + b * 3), Text(a, 4 + b * 3), parameter, {}});
    Present(std::move(view));
    return PluginValue{};
  });
  p->OnStatic("closeDialog", [](const PluginArgs&) {
    if (engine::Engine* e = Running()) NativeDialogs::Close(*e, "simple");
    return PluginValue{};
  });
  p->OnStatic("closeAllDialog", [](const PluginArgs&) {
    if (engine::Engine* e = Running()) NativeDialogs::CloseAll(*e, "simple");
    return PluginValue{};
  });
  return p;
}

// "Create" is accepted and does nothing, since "Open" builds the whole dialog by itself.
std::shared_ptr<engine::ScriptedPlugin> AppExitPlugin() {
  auto p = std::make_shared<engine::ScriptedPlugin>();
  p->OnStatic("Create", [](const PluginArgs&) { return PluginValue{}; });
  p->OnStatic("Open", [](const PluginArgs& a) {
    bool jp = MainManager::GetLanguageIsJapanese(false);
    NativeDialogView view{
        "exit", jp ? "確認" : "Check", jp ? "アプリを終了しますか？" : "App Exit?", {}};
    // The only button with an action of its own: besides the receiver and method from arguments 1
    // to 4 it carries QuitGame. The other two have a caption and nothing to call.
    view.buttons.push_back({Text(a, 1), Text(a, 2), Text(a, 3), Text(a, 4), QuitGame});
    // The neutral button's address is left alone: the desktop opens no pages on its own.
    view.buttons.push_back({Text(a, 5), "", "", "", {}});
    view.buttons.push_back({Text(a, 6), "", "", "", {}});
    Present(std::move(view));
    return PluginValue{};
  });
  return p;
}

std::shared_ptr<engine::ScriptedPlugin> MenuPlugin() {
  auto p = std::make_shared<engine::ScriptedPlugin>();
  p->OnStatic("Show", [](const PluginArgs& a) {
    std::string sep = Text(a, 4);
    // Captions, targets and methods are parallel lists joined with the same separator, and the
    // captions decide how many buttons there are. With three captions and two targets the third
    // button gets an empty target, and surplus targets or methods are ignored.
    auto captions = Split(Text(a, 0), sep);
    auto targets = Split(Text(a, 2), sep);
    auto methods = Split(Text(a, 3), sep);
    NativeDialogView view{"menu", "Menu", "", {}};
    for (size_t i = 0; i < captions.size(); ++i) {
      view.buttons.push_back({captions[i],
                              i < targets.size() ? targets[i] : "",
                              i < methods.size() ? methods[i] : "",
                              "",
                              {}});
    }
    // Added after the caller's entries, so the menu can be left without choosing one of them.
    view.buttons.push_back(
        {MainManager::GetLanguageIsJapanese(true) ? "閉じる" : "Close", "", "", "", {}});
    Present(std::move(view));
    return PluginValue{};
  });
  return p;
}

}  // namespace

// Has to run before the game first calls one of these classes. The names are the keys the calls
// are looked up by and must match the callers' spelling exactly.
void RegisterDesktopDialogPlugins() {
  engine::PluginBridge::Register("com.velmora.utility.Dialog", AlertPlugin());
  engine::PluginBridge::Register("com.velmora.utility.ProgressDialog", ProgressPlugin());
  engine::PluginBridge::Register("com.velmora.engineplugin.DialogManager", DialogManagerPlugin());
  engine::PluginBridge::Register("com.velmora.engineplugin.AppExitDialog", AppExitPlugin());
  engine::PluginBridge::Register("com.velmora.utility.MenuActivity", MenuPlugin());
}

}  // namespace shell
