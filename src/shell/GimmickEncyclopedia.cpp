/*
 * Builds the gimmick book as a popup and opens and closes it. `AddGimmickEncyclopedia` puts the
 * book's component on the popup's own object, then adds the description, the pictures, the grid of
 * items and, one layer higher, a second popup with the help pages. Buttons carry a target object
 * and a method name, so a tap travels as a message to the component on that object. A tap on an
 * item reaches its `DescriptionItem`, which holds the shared description label and the shared
 * pictures. Opening registers the book with the back key, and closing clears what the last item
 * showed and takes the registration back.
 */
#include "shell/GimmickEncyclopedia.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "shell/BackKeyLayers.h"
#include "shell/DescriptionBubble.h"
#include "shell/DescriptionItem.h"
#include "shell/GimmickHelpManager.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"

// The names are what the buttons send: the Close button built below targets the book's object with
// "Close".
void GimmickEncyclopedia::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &GimmickEncyclopedia::Open);
  t.Bind("Close", &GimmickEncyclopedia::Close);
}

// The window's own flag is the only record of being open, so a window closed by other means is
// seen as closed here too. No window counts as not shown.
bool GimmickEncyclopedia::shown() {
  MessageWindow* w = window.Get();
  return w && w->openFlag();
}

// Without a window nothing is registered, so the back key gets no layer for a book that cannot
// appear.
void GimmickEncyclopedia::Open() {
  MessageWindow* w = window.Get();
  if (!w) return;
  w->Open();
  // The layer can outlast the book, so its callbacks hold a handle and check it before use.
  engine::Handle<GimmickEncyclopedia> self(this);
  shell::BackKeyLayers::Push({&gameObject(), [self] { return self && self.Get()->shown(); },
                              [self] {
                                if (self) self.Get()->Close();
                              }});
}

// Serves both the Close button and the back key. The pictures and the text are cleared so that the
// next opening does not start with the last gimmick, and the layer is removed by the same object
// it was pushed with, which is needed when the button and not the back key closed the book.
void GimmickEncyclopedia::Close() {
  if (MessageWindow* w = window.Get()) w->Close();
  if (DescriptionBubbleManager* p = pictures.Get()) p->Uninit();
  if (engine::UILabel* l = description.Get()) l->setText("");
  shell::BackKeyLayers::Remove(&gameObject());
}

namespace shell {
namespace {

// Added to a popup's depth to stack its parts. For a book at depth 0 the frame is at 1, items at 3
// with their forward mark at 4, pictures at 5 with the shot at 7, controls at 8 and the Close
// caption at 9. Changing one value means checking these neighbours.
enum : int { kFrame = 1, kItem = 3, kPicture = 5, kControls = 8 };

// The book and its help share a frame's size and the place of their Close, one over the other.
constexpr UiSize kFrameSize{520, 900};
constexpr float kClosePlace = -400;

// `o.text` has to be the Japanese text: it is passed on to `FollowLanguage` as the partner of
// `en`.
engine::UILabel* Caption(const UiBuilder& ui, engine::Transform* parent, const LabelOptions& o,
                         const char* en) {
  engine::UILabel* l = ui.Label(parent, o);
  FollowLanguage(l, o.text, en);
  return l;
}

// A wide "閉じる" / "Close" button of the book and its help.
void CloseButton(const UiBuilder& ui, engine::Transform* parent, ButtonOptions o) {
  // Set here over whatever the caller gave, so the two Close buttons look alike; callers choose
  // name, place, size, depth and target.
  o.sprite = "help_end_button";
  engine::GameObject* close = ui.Button(parent, o);
  Caption(ui, &close->transform(),
          {.name = "Caption", .text = "閉じる", .fontSize = 24, .width = 190, .depth = o.depth + 1},
          "Close");
}

// The template and its copies are both made here. The button sends "ClickEvent" to its own object,
// where the `DescriptionItem` sits, so each item answers its own taps.
DescriptionItem* MakeItem(const UiBuilder& ui, engine::Transform* parent, int depth,
                          DescriptionBubbleManager* pictures, engine::UILabel* description) {
  engine::GameObject* button = ui.Button(
      parent, {.name = "Gimmick Item", .sprite = "block_15_1", .size = {52, 52}, .depth = depth});
  auto* item = button->AddComponent<DescriptionItem>();
  button->GetComponent<engine::UIButton>()->onClick.push_back({button, "ClickEvent"});
  item->bubbleSprite = button->GetComponent<engine::UISprite>();
  item->bubbleForward =
      ui.Sprite(&button->transform(),
                {.name = "Forward", .sprite = "block_25_1", .size = {40, 40}, .depth = depth + 1});
  // Off from the start; this code leaves it to others to switch the mark on.
  item->bubbleForward.Get()->gameObject().SetActive(false);
  item->descriptionLabel = description;
  item->bubbleManager = pictures;
  return item;
}

// One side of the comparison. Its bubble is a hidden template for the `DescriptionBubbleBase`.
// With `withShot` it also gets a second bubble, two depths higher so that it passes in front, and
// a tween to move it; without it, this function leaves `tweenBubble` and `bubbleTween` unset.
DescriptionBubbleBase* MakePicture(engine::Engine& e, const UiBuilder& ui,
                                   engine::Transform* parent, const char* name, float x, int depth,
                                   bool withShot) {
  engine::GameObject* o = ui.Node(parent, {.name = name, .pos = {x, -200}});
  auto* base = o->AddComponent<DescriptionBubbleBase>();
  DescriptionBubble* tpl = DescriptionBubble::Create(e, "Template", &o->transform(), depth, 38);
  tpl->gameObject().SetActive(false);
  base->bubbleBase = tpl;
  if (withShot) {
    DescriptionBubble* shot = DescriptionBubble::Create(e, "Shot", &o->transform(), depth + 2, 38);
    shot->gameObject().SetActive(false);
    auto* tween = shot->gameObject().AddComponent<engine::TweenPosition>();
    tween->duration = 0.6f;
    // Disabled while building, so the shot does not start moving before something enables it.
    tween->setEnabled(false);
    base->tweenBubble = shot;
    base->bubbleTween = tween;
  }
  return base;
}

// The help pages of the gimmicks: seven gimmicks a page, each with its picture and its
// description. The help's frame covers the book's, and its Close lies where the book's does, so
// one Close shows.
GimmickHelpManager* MakeHelp(const UiBuilder& ui, engine::Transform* parent, int depth) {
  MessageWindow* popup = ui.Popup(parent, {.name = "Gimmick Help", .depth = depth});
  engine::Transform* w = PopupContent(popup);
  // Sits on the popup's object, which is also the target of the buttons below; "PrevPaper",
  // "NextPaper" and "EndPaper" therefore arrive at this manager.
  auto* help = popup->gameObject().AddComponent<GimmickHelpManager>();
  help->window = popup;
  engine::GameObject* host = &popup->gameObject();
  ui.Sprite(w, {.name = "Gimmick Help Frame",
                .sprite = "help_frame",
                .size = kFrameSize,
                .depth = depth + kFrame});
  constexpr int kPerPage = 7;
  // Counts pages by their first index, so a part-filled last page is still made: 15 gimmicks would
  // give pages starting at 0, 7 and 14, the last with one row before the inner loop breaks off.
  for (int page = 0; page * kPerPage < DescriptionItemManager::kCount; ++page) {
    engine::GameObject* p = ui.Node(w, {.name = "Gimmick Help Page " + std::to_string(page + 1)});
    for (int row = 0; row < kPerPage; ++row) {
      int i = page * kPerPage + row;
      if (i >= DescriptionItemManager::kCount) break;
      // Rows go down by 80 from 340, so the seventh stands at -140, above the page controls at
      // -300.
      float y = 340 - 80.0f * static_cast<float>(row);
      // The same index picks the picture here and the text below, so the two tables have to keep
      // the same order.
      ui.Sprite(&p->transform(), {.name = "Bubble",
                                  .sprite = std::string(DescriptionItemManager::spriteNames[i]),
                                  .pos = {-200, y},
                                  .size = {48, 48},
                                  .depth = depth + kItem});
      engine::UILabel* text =
          ui.Label(&p->transform(), {.name = "Text",
                                     .text = std::string(DescriptionItem::Text(i)),
                                     .pos = {30, y},
                                     .fontSize = 18,
                                     .width = 380,
                                     .depth = depth + kItem});
      // 76 high against a row step of 80 keeps neighbouring texts 4 apart.
      text->SetDimensions(380, 76);  // four lines
    }
    // Pushed in order, so a page's place in the list is its page number less one.
    help->pageList.push_back(p);
  }
  help->pageLabel = ui.Label(w, {.name = "Gimmick Help Page Index",
                                 .pos = {0, -300},
                                 .fontSize = 26,
                                 .width = 120,
                                 .depth = depth + kControls});
  help->prevButton = ui.Button(w, {.name = "Gimmick Help Prev",
                                   .sprite = "help_prev_button",
                                   .pos = {-140, -300},
                                   .size = {80, 60},
                                   .depth = depth + kControls,
                                   .target = host,
                                   .method = "PrevPaper"});
  help->nextButton = ui.Button(w, {.name = "Gimmick Help Next",
                                   .sprite = "help_next_button",
                                   .pos = {140, -300},
                                   .size = {80, 60},
                                   .depth = depth + kControls,
                                   .target = host,
                                   .method = "NextPaper"});
  CloseButton(ui, w,
              {.name = "Gimmick Help Close",
               .pos = {0, kClosePlace},
               .size = {200, 56},
               .depth = depth + kControls,
               .target = host,
               .method = "EndPaper"});
  return help;
}

// The gimmick's help pages open above the book.
constexpr int kHelpLayer = 20;

// The pictures of a gimmick: before, after (and the arrow between), or the game it ends.
DescriptionBubbleManager* AddPictures(engine::Engine& e, const UiBuilder& ui, engine::Transform* w,
                                      int depth) {
  engine::GameObject* picturesObject = ui.Node(w, {.name = "Gimmick Pictures"});
  auto* pictures = picturesObject->AddComponent<DescriptionBubbleManager>();
  DescriptionBubbleBase* before =
      MakePicture(e, ui, &picturesObject->transform(), "Before", -120, depth + kPicture, true);
  pictures->bubbleBaseBefore = before;
  // The manager moves the same bubble that the "Before" side owns; only that side is built with a
  // shot.
  pictures->tweenBubble = before->tweenBubble;
  pictures->bubbleBaseAfter =
      MakePicture(e, ui, &picturesObject->transform(), "After", 120, depth + kPicture, false);
  ui.Sprite(&picturesObject->transform(), {.name = "Arrow",
                                           .sprite = "help_arrow",
                                           .pos = {0, -230},
                                           .size = {40, 40},
                                           .depth = depth + kPicture})
      ->transform()
      .localEulerAngles = {0, 0, -90};  // from the picture before to the one after
  // Placed at x 120, in the column of the "After" picture, and hidden here; the manager is given
  // the object so that it can show the caption.
  engine::UILabel* over = Caption(ui, &picturesObject->transform(),
                                  {.name = "Game Over",
                                   .text = "ゲームオーバー",
                                   .pos = {120, -350},
                                   .fontSize = 22,
                                   .width = 200,
                                   .depth = depth + kControls,
                                   .color = engine::Color{0.85f, 0.15f, 0.2f, 1}},
                                  "GAME OVER");
  over->gameObject().SetActive(false);
  pictures->gameOver = &over->gameObject();
  return pictures;
}

// The grid of gimmicks, from one item built here and cloned per gimmick.
void AddItemGrid(const UiBuilder& ui, engine::Transform* w, GimmickEncyclopedia* book,
                 DescriptionBubbleManager* pictures, engine::UILabel* description, int depth) {
  engine::GameObject* grid = ui.Node(w, {.name = "Gimmick Items"});
  auto* items = grid->AddComponent<DescriptionItemManager>();
  const int itemDepth = depth + kItem;
  DescriptionItem* tpl = MakeItem(ui, &grid->transform(), itemDepth, pictures, description);
  tpl->transform().localPosition = {-110, 340, 0};
  items->itemBace = tpl;
  // The builder is copied because the one passed in is a local of `AddGimmickEncyclopedia` and is
  // gone when this runs later; the pictures and the label are held by handles for the same reason
  // of lifetime.
  items->copyItem = [ui, itemDepth, p = engine::Handle<DescriptionBubbleManager>(pictures),
                     d = engine::Handle<engine::UILabel>(description)](engine::Transform* parent) {
    // A copy is built afresh instead of duplicating the template, so the template's position does
    // not carry over and the caller has to place it.
    return MakeItem(ui, parent, itemDepth, p.Get(), d.Get());
  };
  book->items = items;
}

void AddHelpAndClose(const UiBuilder& ui, engine::Transform* w, engine::GameObject* host,
                     GimmickEncyclopedia* book, int depth) {
  // The offset of 20 puts even the help's frame, at 21, above the book's highest control caption
  // at 9. The help hangs on the book's popup object, not on its content `w`.
  GimmickHelpManager* help = MakeHelp(ui, &host->transform(), depth + kHelpLayer);
  book->help = help;
  ui.Button(w, {.name = "Gimmick Help Button",
                .sprite = "gimmick_help_button",
                .pos = {215, 405},
                .size = {52, 52},
                .depth = depth + kControls,
                .target = &help->gameObject(),
                .method = "OpenHelp"});
  CloseButton(ui, w,
              {.name = "Gimmick Close",
               .pos = {0, kClosePlace},
               .size = {200, 56},
               .depth = depth + kControls,
               .target = host,
               .method = "Close"});
}

}  // namespace

// Returns the book without opening it. The description and the pictures have to exist before the
// grid, because each item is given both when it is built.
GimmickEncyclopedia* AddGimmickEncyclopedia(engine::Engine& e, engine::Transform* parent,
                                            int depth) {
  const UiBuilder ui{e};
  MessageWindow* popup = ui.Popup(parent, {.name = "Gimmick Encyclopedia", .depth = depth});
  engine::GameObject* host = &popup->gameObject();
  auto* book = host->AddComponent<GimmickEncyclopedia>();
  book->window = popup;
  engine::Transform* w = PopupContent(popup);
  ui.Sprite(w, {.name = "Gimmick Frame",
                .sprite = "gimmick_frame",
                .size = kFrameSize,
                .depth = depth + kFrame});
  Caption(ui, w,
          {.name = "Gimmick Title",
           .text = "ギミック図鑑",
           .pos = {0, 405},
           .fontSize = 30,
           .width = 360,
           .depth = depth + kControls},
          "Gimmicks");

  // In the band between the grid's last row and the pictures, clear of both.
  engine::UILabel* description = ui.Label(w, {.name = "Gimmick Description",
                                              .pos = {0, -110},
                                              .fontSize = 20,
                                              .width = 480,
                                              .depth = depth + kControls});
  description->SetDimensions(480, 130);  // four lines at most
  DescriptionBubbleManager* pictures = AddPictures(e, ui, w, depth);
  book->pictures = pictures;
  book->description = description;

  AddItemGrid(ui, w, book, pictures, description, depth);
  AddHelpAndClose(ui, w, host, book, depth);
  return book;
}

}  // namespace shell
