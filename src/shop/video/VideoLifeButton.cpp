// The map's life button of rewarded videos: a heart on the side of the map that opens the
// explanation popup with the heart gauge and the button that plays a video, and the popup that
// names the life a full gauge granted.
#include "engine/Engine.h"
#include "engine/UIRoot.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shop/video/VideoAdButton.h"

namespace shop {
namespace {
constexpr int kDepth = 450;
}  // namespace

VideoAdButton* AddVideoLifeButton(engine::Engine& e, engine::UIRoot& root, engine::Vector3 at) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(&root.transform(), {.name = "Video Life"});
  auto* b = node->AddComponent<VideoAdButton>();
  auto* t = &node->transform();
  const bool jp = MainManager::GetLanguageIsJapanese(true);

  MessageWindow* info = ui.Popup(t, {.name = "Video Life Info", .depth = kDepth});
  b->infoWindow = info;
  engine::Transform* w = shell::PopupContent(info);
  ui.Sprite(w,
            {.name = "Frame", .sprite = "dialog_frame", .size = {460, 440}, .depth = kDepth + 1});
  b->infoLabel = ui.Label(
      w, {.name = "Info", .pos = {0, 160, 0}, .fontSize = 22, .width = 420, .depth = kDepth + 2});
  ui.Sprite(w, {.name = "Heart Empty",
                .sprite = "video_heart_empty",
                .pos = {0, 50, 0},
                .size = {130, 120},
                .depth = kDepth + 2});
  engine::UISprite* heart = ui.Sprite(w, {.name = "Heart",
                                          .sprite = "heart",
                                          .pos = {0, 50, 0},
                                          .size = {130, 120},
                                          .depth = kDepth + 3});
  heart->type = engine::UISprite::Type::Filled;
  heart->fillDirection = engine::FillDirection::Vertical;
  heart->fillAmount = 0;
  b->heartSprite = heart;
  b->restNumLabel = ui.Label(
      w, {.name = "Rest", .pos = {0, -40, 0}, .fontSize = 22, .width = 420, .depth = kDepth + 2});
  ui.Button(w, {.name = "Video Watch",
                .sprite = "button_ok",
                .pos = {-100, -150, 0},
                .size = {180, 60},
                .depth = kDepth + 2,
                .target = node,
                .method = "OnClick",
                .caption = jp ? "動画を見る" : "Watch video"});
  ui.Button(w, {.name = "Video Close",
                .sprite = "button_small",
                .pos = {100, -150, 0},
                .size = {180, 60},
                .depth = kDepth + 2,
                .target = &info->gameObject(),
                .method = "Close",
                .caption = jp ? "とじる" : "Close"});

  engine::GameObject* open = ui.Button(t, {.name = "Video Life Button",
                                           .sprite = "video_heart_button",
                                           .pos = at,
                                           .size = {76, 70},
                                           .depth = 60,
                                           .target = &info->gameObject(),
                                           .method = "Open"});
  b->buttonObject = open;
  ui.Label(&open->transform(), {.name = "Video Life Caption",
                                .text = jp ? "動画でライフ" : "Free life",
                                .pos = {0, -46, 0},
                                .fontSize = 16,
                                .width = 110,
                                .depth = 61,
                                .color = engine::Color{1, 1, 1, 1}});
  open->SetActive(false);

  MessageWindow* got =
      ui.TextPopup(t, {.name = "Video Life Got", .size = {400, 260}, .depth = kDepth + 20});
  b->getItemWindow = got;
  b->getItemLabel = got->textMesh;
  ui.Button(&got->gameObject().transform(), {.name = "Video Life Got OK",
                                             .sprite = "button_ok",
                                             .pos = {0, -70, 0},
                                             .size = {140, 56},
                                             .depth = kDepth + 22,
                                             .target = &got->gameObject(),
                                             .method = "Close",
                                             .caption = "OK"});
  engine::GameObject* filter = ui.Blocker(t, {.name = "Video Life Filter", .depth = kDepth + 40});
  filter->SetActive(false);
  b->animationFilter = filter;
  b->loadWindow = AddVideoLoadWindow(e, t, kDepth + 30);
  return b;
}

MessageWindow* AddVideoLoadWindow(engine::Engine& e, engine::Transform* parent, int depth) {
  // Its filter holds the touches while the player waits.
  const shell::UiBuilder ui{e};
  MessageWindow* w = ui.Popup(parent, {.name = "Video Loading", .depth = depth});
  engine::Transform* content = shell::PopupContent(w);
  ui.Sprite(content,
            {.name = "Frame", .sprite = "dialog_frame", .size = {320, 140}, .depth = depth + 1});
  w->textMesh = ui.Label(content, {.name = "Video Loading Text",
                                   .text = "Loading.",
                                   .fontSize = 30,
                                   .width = 280,
                                   .depth = depth + 2});
  return w;
}

}  // namespace shop
