/*
 * Builds modal dialogs out of ordinary UI objects under one root that outlives scene loads, and
 * lets buttons, the back key or code close them. No list of dialogs is kept: what is up is found
 * by searching for live components not yet marked for destruction, so a dialog stops counting the
 * moment it is destroyed. Button presses go through Press, which closes first and answers
 * afterwards; the other ways of closing destroy the object without any answer. The layer's update
 * and HoldsKeys share one per-frame mark for the back key.
 */
#include "shell/NativeDialogs.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/CameraStack.h"
#include "engine/Engine.h"
#include "engine/PluginBridge.h"
#include "engine/UIBoxCollider.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "engine/UIPanel.h"
#include "engine/UIRoot.h"
#include "engine/UISprite.h"
#include "engine/WindowStack.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"

namespace shell {
namespace {

// Above every scene's own widgets.
constexpr int kDialogDepth = 1000;

// While a dialog is up the back key is the dialogs': it closes the topmost window of the stack
// (the newest dialog, or a window opened above it), once, whichever key watcher steps first.
class NativeDialogLayer : public engine::Behaviour<NativeDialogLayer> {
 public:
  uint64_t takenFrame = 0;
  void Update() override { TakeBackKey(); }
  bool TakeBackKey() {
    const uint64_t frame = engine().time().frameCount();
    // A second caller in the same frame is told the key is taken without closing another window.
    // This must come before the Shown test, which may already be empty because the first call
    // closed the last dialog.
    if (takenFrame == frame) return true;
    if (!engine().input().GetKeyDown(engine::Key::Escape)) return false;
    if (NativeDialogs::Shown(engine()).empty()) return false;
    takenFrame = frame;
    engine().Service<engine::WindowStack>().CloseTopmost();
    return true;
  }
};

engine::GameObject* Layer(engine::Engine& e) {
  if (engine::GameObject* root = e.FindIncludingInactive(NativeDialogs::kRootName)) return root;
  engine::UIRoot* ui = engine::UIRoot::Create(e, NativeDialogs::kRootName);
  engine::GameObject* root = &ui->gameObject();
  root->AddComponent<NativeDialogLayer>();
  root->GetComponent<engine::UIPanel>()->depth = kDialogDepth;
  if (engine::Camera* cam = ui->camera()) cam->depth = engine::CameraDepth::kDialogs;
  e.KeepAcrossLoads(root);
  return root;
}

// Forwards a click on one of the dialog's buttons.
class NativeDialogButtonClick : public engine::Behaviour<NativeDialogButtonClick> {
 public:
  engine::Handle<NativeDialog> dialog;
  int index = 0;
  void OnClick() {
    // A click that outlives its dialog finds a null handle and does nothing.
    if (NativeDialog* d = dialog.Get()) d->Press(index);
  }
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("OnClick", &NativeDialogButtonClick::OnClick);
  }
};

}  // namespace

void NativeDialog::Press(int index) {
  if (index < 0 || index >= static_cast<int>(view.buttons.size()) || destroyPending()) return;
  // A copy, because its strings and callback are still used after the dialog has been handed to
  // Destroy.
  NativeDialogButton button = view.buttons[index];
  engine().Destroy(&gameObject());
  if (!button.objectName.empty() && !button.method.empty())
    engine::PluginBridge::Answer(button.objectName, button.method, button.value);
  // Runs for a button without a receiver too.
  if (button.after) engine().Defer(button.after);
}

NativeDialog* NativeDialogs::Present(engine::Engine& e, NativeDialogView view) {
  const shell::UiBuilder ui{e};
  engine::Transform* layer = &Layer(e)->transform();
  engine::GameObject* root = ui.Node(layer, {.name = "Dialog " + view.kind});
  auto* dialog = root->AddComponent<NativeDialog>();
  engine::Transform* t = &root->transform();
  // Dialogs sit ten depths apart and the parts of one use depth to depth + 3, so neighbouring
  // bands do not mix.
  int depth = kDialogDepth + static_cast<int>(Shown(e).size()) * 10;
  engine::GameObject* dim =
      ui.Blocker(t, {.name = "Dialog Backdrop", .depth = depth, .alpha = 0.55f});
  dim->SetActive(true);
  int rows =
      view.buttons.empty() ? 0 : (view.kind == "menu" ? static_cast<int>(view.buttons.size()) : 1);
  // A long message (an address to read) makes the box taller, a line at a time, up to what
  // keeps the box and its buttons on the screen; past that the text is made smaller.
  constexpr int kLineHeight = 30, kMessageHeight = 90, kMaxMessageLines = 16;
  // Counts only written line breaks; lines made by wrapping are left to the label's shrinking.
  int lines = 1 + static_cast<int>(std::count(view.message.begin(), view.message.end(), '\n'));
  int messageHeight = std::max(kMessageHeight, std::min(lines, kMaxMessageLines) * kLineHeight);
  // With one row of buttons, up to 3 lines give 350, 5 lines give 260 + 90 + 150 - 90 = 410, and
  // 16 or more stop at 740.
  int height = 260 + rows * 90 + messageHeight - kMessageHeight;
  ui.Sprite(t, {.name = "Dialog Frame",
                .sprite = "dialog_frame",
                .size = {460, height},
                .depth = depth + 1});
  // Positions are measured from the box's centre: at height 350 the title is at 125, the message
  // spans 90 to 0 and the button row is at -115.
  float top = height / 2.0f;
  ui.Label(t, {.name = "Dialog Title",
               .text = view.title,
               .pos = {0, top - 50, 0},
               .fontSize = 30,
               .width = 420,
               .depth = depth + 2,
               .color = engine::Color{0.25f, 0.18f, 0.12f, 1}});
  auto* message = ui.Label(t, {.name = "Dialog Message",
                               .text = view.message,
                               .pos = {0, top - 85 - messageHeight / 2.0f, 0},
                               .fontSize = 24,
                               .width = 420,
                               .depth = depth + 2,
                               .color = engine::Color{0.2f, 0.2f, 0.2f, 1}});
  message->SetDimensions(420, messageHeight);
  message->overflow = engine::UILabel::Overflow::ShrinkContent;
  // Buttons without a caption are not drawn, yet the others keep their index in view.buttons: with
  // the middle of three empty, the second one drawn still presses 2.
  std::vector<int> visible;
  for (int i = 0; i < static_cast<int>(view.buttons.size()); ++i)
    if (!view.buttons[i].caption.empty()) visible.push_back(i);
  float y = -top + 60;
  for (size_t k = 0; k < visible.size(); ++k) {
    int i = visible[k];
    float x = 0;
    int width = 400;
    if (view.kind != "menu") {
      // Two buttons are 190 wide at x -100 and 100; three are 123 wide at -133, 0 and 133.
      width = visible.size() == 1 ? 200 : static_cast<int>(400 / visible.size()) - 10;
      x = (static_cast<float>(k) - (visible.size() - 1) / 2.0f) * (width + 10);
    } else {
      // The first entry is on top: three sit 240, 150 and 60 above the bottom edge.
      y = -top + 60 + static_cast<float>(visible.size() - 1 - k) * 90;
    }
    engine::GameObject* b = ui.Button(t, {.name = "Dialog Button " + std::to_string(i),
                                          .sprite = "button_dialog",
                                          .pos = {x, y, 0},
                                          .size = {width, 70},
                                          .depth = depth + 3,
                                          .caption = view.buttons[i].caption});
    auto* click = b->AddComponent<NativeDialogButtonClick>();
    click->dialog = dialog;
    click->index = i;
  }
  // Moved only now, since the layout above reads it to the end; Press looks its buttons up here.
  dialog->view = std::move(view);
  // A dialog is a window like any other: above the window that asked for it, alone taking the
  // touches, and the first the back key closes.
  engine::Handle<engine::GameObject> owner(root);
  // The callbacks hold a handle, not a pointer, so an entry whose dialog was closed by a button
  // simply reads as not open.
  e.Service<engine::WindowStack>().Push(
      {.owner = owner,
       .isOpen = [owner] { return owner.Get() && !owner.Get()->destroyPending(); },
       .close =
           [owner] {
             if (engine::GameObject* o = owner.Get()) o->engine().Destroy(o);
           }});
  return dialog;
}

std::vector<NativeDialog*> NativeDialogs::Shown(engine::Engine& e) {
  std::vector<NativeDialog*> out;
  for (NativeDialog* d : e.FindObjectsOfType<NativeDialog>(true))
    if (!d->destroyPending() && !d->gameObject().destroyPending()) out.push_back(d);
  return out;
}

bool NativeDialogs::HoldsKeys(engine::Engine& e) {
  engine::GameObject* root = e.FindIncludingInactive(kRootName);
  auto* layer = root ? root->GetComponent<NativeDialogLayer>() : nullptr;
  // Asked before Shown: closing the last dialog empties that list, and the same press would
  // otherwise go on to the game.
  if (layer && layer->TakeBackKey()) return true;
  return !Shown(e).empty();
}

void NativeDialogs::Close(engine::Engine& e, const std::string& kind) {
  auto shown = Shown(e);
  // Walks backwards, so "newest" rests on Shown listing dialogs in order of creation. No match
  // closes nothing.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (kind.empty() || (*it)->view.kind == kind) {
      e.Destroy(&(*it)->gameObject());
      return;
    }
  }
}

void NativeDialogs::CloseAll(engine::Engine& e, const std::string& kind) {
  // Shown returns its own vector, so destroying dialogs does not disturb the loop.
  for (NativeDialog* d : Shown(e))
    if (kind.empty() || d->view.kind == kind) e.Destroy(&d->gameObject());
}

}  // namespace shell
