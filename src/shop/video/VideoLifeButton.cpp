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

// The map's button among the map's own; the offer over the map, the life got, the video's
// loading and the filter that holds the touches while the heart fills, each over the one before.
constexpr int kButtonDepth = 60;
constexpr int kDepth = 450;
constexpr int kGotDepth = kDepth + 20;
constexpr int kLoadDepth = kDepth + 30;
constexpr int kFilterDepth = kDepth + 40;

// The offer: the heart filling as the lives return, the lives left, and a video to watch.
MessageWindow* AddInfoWindow(const shell::UiBuilder& ui, engine::Transform* t,
                             engine::GameObject* node, VideoAdButton* b, bool jp) {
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
  return info;
}

// The map's button that opens the offer; it shows while a video can be watched.
void AddOpenButton(const shell::UiBuilder& ui, engine::Transform* t, engine::Vector3 at,
                   VideoAdButton* b, MessageWindow* info, bool jp) {
  engine::GameObject* open = ui.Button(t, {.name = "Video Life Button",
                                           .sprite = "video_heart_button",
                                           .pos = at,
                                           .size = {76, 70},
                                           .depth = kButtonDepth,
                                           .target = &info->gameObject(),
                                           .method = "Open"});
  b->buttonObject = open;
  ui.Label(&open->transform(), {.name = "Video Life Caption",
                                .text = jp ? "動画でライフ" : "Free life",
                                .pos = {0, -46, 0},
                                .fontSize = 16,
                                .width = 110,
                                .depth = kButtonDepth + 1,
                                .color = engine::Color{1, 1, 1, 1}});
  open->SetActive(false);
}

// The life got for a video watched to its end.
void AddGotWindow(const shell::UiBuilder& ui, engine::Transform* t, VideoAdButton* b) {
  MessageWindow* got =
      ui.TextPopup(t, {.name = "Video Life Got", .size = {400, 260}, .depth = kGotDepth});
  b->getItemWindow = got;
  b->getItemLabel = got->textMesh;
  b->getItemSprite = ui.Sprite(
      &got->gameObject().transform(),
      {.name = "Video Life Got Item", .pos = {0, 5, 0}, .size = {64, 64}, .depth = kGotDepth + 2});
  ui.Button(&got->gameObject().transform(), {.name = "Video Life Got OK",
                                             .sprite = "button_ok",
                                             .pos = {0, -70, 0},
                                             .size = {140, 56},
                                             .depth = kGotDepth + 2,
                                             .target = &got->gameObject(),
                                             .method = "Close",
                                             .caption = "OK",
                                             .captionJp = shell::kOkJp});
}

}  // namespace

VideoAdButton* AddVideoLifeButton(engine::Engine& e, engine::UIRoot& root, engine::Vector3 at) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(&root.transform(), {.name = "Video Life"});
  auto* b = node->AddComponent<VideoAdButton>();
  auto* t = &node->transform();
  const bool jp = MainManager::GetLanguageIsJapanese(true);

  MessageWindow* info = AddInfoWindow(ui, t, node, b, jp);
  AddOpenButton(ui, t, at, b, info, jp);
  AddGotWindow(ui, t, b);
  engine::GameObject* filter = ui.Blocker(t, {.name = "Video Life Filter", .depth = kFilterDepth});
  filter->SetActive(false);
  b->animationFilter = filter;
  b->loadWindow = AddVideoLoadWindow(e, t, kLoadDepth);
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
