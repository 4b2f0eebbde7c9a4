// The gift box's window and the header's button that opens it.
#include <utility>

#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "engine/UIScrollView.h"
#include "events/EventScenes.h"
#include "events/GiftWinodw.h"
#include "shell/Header.h"
#include "shell/LocalText.h"
#include "shell/TouchMessage.h"
#include "shell/UiBuilder.h"

namespace events {

// Builds the whole gift box under the root and returns its component. The header may be null: then
// there is no button and no mark, newLabel stays unset, and the code in GiftWinodw that uses it
// checks for that.
GiftWinodw* AddGiftBox(engine::Engine& e, engine::UIRoot& root, Header* header) {
  const shell::UiBuilder ui{e};
  constexpr int depth = 380;
  constexpr engine::Color ink{0.15f, 0.15f, 0.15f, 1};
  auto* top = &root.transform();
  engine::GameObject* host = ui.Node(top, {.name = "GiftWinodw"});
  // Kept inactive while the fields are filled in. GiftWinodw::Start hides the row template,
  // remembers where the panel rests and sends requests, so it must not run before both are wired.
  host->SetActive(false);
  auto* gift = host->AddComponent<GiftWinodw>();
  // The popup hangs from the root beside the host, not under it, so opening or closing it leaves
  // the host and its component active.
  MessageWindow* popup = ui.Popup(top, {.name = "Gift Window", .depth = depth});
  gift->messageWindow = popup;
  engine::Transform* w = shell::PopupContent(popup);
  ui.Sprite(
      w, {.name = "Gift Frame", .sprite = "dialog_frame", .size = {510, 760}, .depth = depth + 1});
  // Makes one tab button and hands back its sprite and label, the two parts ChangeTabColor tints.
  // The method name is looked up among those GiftWinodw::BindMethods binds, so a rename has to be
  // made in both places. The label has no text until SetTabLabels runs.
  auto tab = [&](const char* name, const char* method, float x) {
    engine::GameObject* b = ui.Button(w, {.name = name,
                                          .sprite = "tab_button",
                                          .pos = {x, 330, 0},
                                          .size = {200, 60},
                                          .depth = depth + 2,
                                          .target = host,
                                          .method = method});
    engine::UILabel* label =
        ui.Label(&b->transform(),
                 {.name = "Label", .fontSize = 24, .width = 190, .depth = depth + 3, .color = ink});
    return std::pair{b->GetComponent<engine::UISprite>(), label};
  };
  auto [giftSprite, giftLabel] = tab("Gift Tab", "GetList", -105);
  gift->giftTabSprite = giftSprite;
  gift->giftTabLabel = giftLabel;
  auto [recordSprite, recordLabel] = tab("Record Tab", "GetHistory", 105);
  gift->recordTabSprite = recordSprite;
  gift->recordTabLabel = recordLabel;
  engine::GameObject* clip = ui.Node(w, {.name = "Draggable Panel", .pos = {0, -10, 0}});
  auto* panel = clip->AddComponent<engine::UIPanel>();
  panel->depth = 3;
  panel->clipping = true;
  panel->clipSize = {480, 560};
  clip->AddComponent<engine::UIScrollView>();
  gift->draggablePanel = panel;
  // The template is an ordinary row from the same Build that makes the real ones. CreateIndex
  // takes its parent, name, scale and position from it, and Start hides it.
  GiftIndex* templ = GiftIndex::Build(e, &clip->transform(), "Gift Index");
  // The place of the first row; later rows step down from here. A row is 96 high, so its upper
  // edge lies at 225 + 48 = 273, just inside the 280 that is half the clip's height.
  templ->gameObject().transform().localPosition = {0, 225, 0};
  gift->indexOriginal = templ;
  // Both lines stand at the same spot and start hidden. ShowEmptyLines shows one of them once a
  // reply has proved its list empty.
  auto emptyLine = [&](const char* name, const char* jp, const char* en) {
    engine::UILabel* l = shell::LocalLabel(ui, w,
                                           {.name = name,
                                            .pos = {0, 150, 0},
                                            .fontSize = 24,
                                            .width = 440,
                                            .depth = depth + 4,
                                            .color = ink},
                                           jp, en);
    l->gameObject().SetActive(false);
    return &l->gameObject();
  };
  gift->emptyGiftLine = emptyLine("Empty Gift Line", "プレゼントはありません", "No gifts for now");
  gift->emptyHistoryLine =
      emptyLine("Empty Record Line", "受け取ったプレゼントはありません", "No gifts received yet");
  // Close goes to the popup itself, not to the host, so the rows and the chosen tab are still
  // there at the next opening.
  shell::LocalButton(ui, w,
                     {.name = "Gift Close",
                      .sprite = "button_close",
                      .pos = {0, -329, 0},
                      .size = {170, 54},
                      .depth = depth + 2,
                      .target = &popup->gameObject(),
                      .method = "Close"},
                     "とじる", "Close");
  if (header) {
    engine::GameObject* b = shell::LocalButton(ui, &header->gameObject().transform(),
                                               {.name = "Gift Button",
                                                .sprite = "gift_button",
                                                .pos = {-40, -150, 0},
                                                .size = {140, 52},
                                                .depth = 45,
                                                .target = host,
                                                .method = "ClickOpenButton"},
                                               "プレゼント", "Gifts", 18);
    // A child of the button, so it moves and hides with it. Its depths of 47 and 48 put it and its
    // text over the button's 45.
    engine::GameObject* mark = &ui.Sprite(&b->transform(), {.name = "New Label",
                                                            .sprite = "new_mark_icon",
                                                            .pos = {30, 22, 0},
                                                            .size = {30, 30},
                                                            .depth = 47})
                                    ->gameObject();
    ui.Label(&mark->transform(), {.name = "New Text",
                                  .text = "!",
                                  .fontSize = 20,
                                  .width = 28,
                                  .depth = 48,
                                  .color = engine::Color::White()});
    // Hidden until GetListSuccess finds presents waiting.
    mark->SetActive(false);
    gift->newLabel = mark;
  }
  // Last, when each field that Start reads is in place.
  host->SetActive(true);
  return gift;
}

}  // namespace events
