/*
 * Builds the house menu as a popup and wires it to the house and to the cat selection. Fixed texts
 * are chosen by language while building, whereas two mixing labels start without text and are
 * handed to the selection window to write. The close button sends its message to the popup itself;
 * the other two buttons send theirs to the house. The selection window must already be set on the
 * house, or the two labels stay unconnected.
 */
#include "scenes/CageMenuBuilder.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UILabel.h"
#include "house/CageManager.h"
#include "house/CatSelectWindow.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"

namespace scenes {
namespace {

const engine::Color kInk{0.3f, 0.2f, 0.15f, 1};
// In the house screen's panel, under the notice (200) that the mixing's gates may open.
constexpr int kDepth = 180;

// Picks one of two literals at the moment of the call, so a text stays as chosen when the menu was
// built. The flag is passed on to the language query: button captions here give true, plain labels
// false.
std::string Text(const char* ja, const char* en, bool button) {
  return MainManager::GetLanguageIsJapanese(button) ? ja : en;
}

}  // namespace

// Depths rise from the popup at 180 to the frame at 181, labels at 182 and buttons at 183, which
// keeps them all below the notice's 200.
void BuildCageMenu(engine::Engine& e, engine::Transform* root, CageManager* house) {
  const shell::UiBuilder ui{e};
  MessageWindow* popup = ui.Popup(root, {.name = "Menu Window", .depth = kDepth});
  engine::Transform* t = shell::PopupContent(popup);
  // Buttons find their receiver by object and method name. The names are plain strings the
  // compiler can't check, so renaming a method on the popup or the house means changing it here as
  // well.
  engine::GameObject* self = &popup->gameObject();
  engine::GameObject* manager = &house->gameObject();
  ui.Sprite(t, {.name = "Frame", .sprite = "popup_frame", .size = {440, 480}, .depth = kDepth + 1});
  ui.Label(t, {.name = "Title",
               .text = Text("メニュー", "Menu", false),
               .pos = {0, 195, 0},
               .fontSize = 30,
               .width = 340,
               .depth = kDepth + 2,
               .color = kInk});
  ui.Button(t, {.name = "Close Button",
                .sprite = "button_close",
                .pos = {190, 210, 0},
                .size = {48, 48},
                .depth = kDepth + 3,
                .target = self,
                .method = "Close",
                .caption = "×"});

  // The mixing: its word, the kittens against the nursery's places, and the way in.
  engine::UILabel* des = ui.Label(t, {.name = "Coupling Des",
                                      .pos = {0, 115, 0},
                                      .fontSize = 22,
                                      .width = 380,
                                      .depth = kDepth + 2,
                                      .color = kInk});
  ui.Label(t, {.name = "Coupling Caption",
               .text = Text("こども", "Kittens", false),
               .pos = {-60, 45, 0},
               .fontSize = 24,
               .width = 140,
               .depth = kDepth + 2,
               .color = kInk});
  // Created without text, like the mixing's word above; the pointer is kept so that the selection
  // window can fill it in.
  engine::UILabel* limit = ui.Label(t, {.name = "Coupling Upper Limit",
                                        .pos = {60, 45, 0},
                                        .fontSize = 26,
                                        .width = 120,
                                        .depth = kDepth + 2,
                                        .color = kInk});
  ui.Button(t, {.name = "Coupling Button",
                .sprite = "button_menu_coupling",
                .pos = {0, -35, 0},
                .size = {260, 60},
                .depth = kDepth + 3,
                .target = manager,
                .method = "OpenMixingFromMenu",
                .caption = Text("ミックス", "Mix", true)});
  // Sits 90 below the mixing button, and both are 60 high, which leaves a gap of 30 between them.
  ui.Button(t, {.name = "House Name Button",
                .sprite = "button_name",
                .pos = {0, -125, 0},
                .size = {260, 60},
                .depth = kDepth + 3,
                .target = manager,
                .method = "OpenNameInputWindowFromMenu",
                .caption = Text("おうちの名前", "House name", true)});
  house->menuWindow = popup;
  // Without a selection window the menu is still built and set on the house, but nothing here
  // gives the two mixing labels a text.
  if (CatSelectWindow* select = house->catSelectWindow.Get()) {
    select->menuWindow = popup;
    select->menuCouplingDes = des;
    select->menuCouplingUpperLimit = limit;
  }
}

}  // namespace scenes
