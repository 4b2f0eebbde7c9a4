/*
 * Gives the running stage one extra move for a watched video. A tap registers the reward with the
 * shared manager and shows a video or opens the loading popup, which Update steps through
 * VideoAdButton's helpers; the reward comes back to GetMediationReward. `granted` ends the offer
 * after one reward. AddVideoAdButtonStage fits the button into the stage's reward window and sets
 * its handles.
 */
#include "shop/video/VideoAdButtonStage.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIButton.h"
#include "engine/UILabel.h"
#include "shell/LanguageLabel.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shop/video/RewardedVideo.h"
#include "shop/video/VideoAdButton.h"
#include "stage/StageModeManager.h"
#include "stage/StageServices.h"

void VideoAdButtonStage::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &VideoAdButtonStage::OnClick);
  t.Bind("GetMediationReward", &VideoAdButtonStage::GetMediationReward);
  t.Bind("VideoPlay", &VideoAdButtonStage::VideoPlay);
}

// Passes the same object that OnClick gave to SetAction; StepLoadWindow plays a video only when
// the two match.
void VideoAdButtonStage::Update() {
  VideoAdButton::StepLoadWindow(engine(), loadWindow.Get(), loadCount, loadWindowTime,
                                gameObject());
}

void VideoAdButtonStage::VideoPlay(bool play) {
  VideoAdButton::SetVideoPlaying(play);
}

void VideoAdButtonStage::OnClick() {
  if (granted) return;
  auto* manager = AdmobVideoMediationManager::Shared(engine());
  engine::Handle<VideoAdButtonStage> self(this);
  // The handle is captured, not `this`, because the answer can come after the button is destroyed.
  manager->SetAction(&gameObject(), [self] {
    if (VideoAdButtonStage* b = self.Get()) b->GetMediationReward();
  });
  if (manager->Show()) return;
  manager->RequestLoadAd();
  VideoAdButton::OpenLoadWindow(loadWindow.Get(), loadCount, loadWindowTime);
}

void VideoAdButtonStage::GetMediationReward() {
  StageModeManager* stage = stagemodemanager.Get();
  // One move per offer, and only to the play that offered it.
  if (granted || !stage) return;
  // Set before the move is given, so a repeated call stops at the check above.
  granted = true;
  stage->setRestTouch(stage->restTouch() + 1);
  stage->PlayPlusOneAnimation();
  stage::ClosePopup(stage->rewardWindow);
  VideoAdButton::SendAction("121");
  // The loading popup hangs beside the offer, not inside it, so it has to be closed on its own.
  VideoAdButton::CloseLoadWindow(loadWindow.Get(), loadWindowTime);
}

namespace shop {

// Returns null, having changed nothing, when there is no stage or it has no reward window.
VideoAdButtonStage* AddVideoAdButtonStage(engine::Engine& e, StageModeManager* stage) {
  engine::GameObject* window = stage ? stage->rewardWindow.Get() : nullptr;
  if (!window) return nullptr;
  const bool jp = MainManager::GetLanguageIsJapanese(false);
  const bool jpButtons = MainManager::GetLanguageIsJapanese(true);
  stage::SetPopupText(stage->rewardWindow, jp ? "動画を見ると\n手数が1つ増えるよ！"
                                              : "Watch a video\nfor one more move!");
  engine::Transform* w = &window->transform();
  // The offer's other button declines it.
  if (engine::Transform* close = w->Find("RewardWindowClose")) {
    // A LanguageLabel is given both texts; a plain label gets only the one for the language in use
    // now.
    if (auto* lang = close->gameObject().GetComponent<shell::LanguageLabel>()) {
      lang->jp = "とじる";
      lang->en = "No thanks";
    } else if (engine::Transform* l = close->Find("RewardWindowCloseLabel")) {
      if (auto* label = l->gameObject().GetComponent<engine::UILabel>())
        label->setText(jpButtons ? "とじる" : "No thanks");
    }
  }
  const shell::UiBuilder ui{e};
  engine::GameObject* button = ui.Button(w, {.name = "RewardVideoButton",
                                             .sprite = "button_ok",
                                             .pos = {0, -40, 0},
                                             .size = {240, 64},
                                             .depth = 233,
                                             .caption = jpButtons ? "動画を見る" : "Watch video"});
  // Its click reaches the component on it.
  auto* b = button->AddComponent<VideoAdButtonStage>();
  // Without this handle GetMediationReward returns before it gives the move.
  b->stagemodemanager = stage;
  // Over the offer, which stays open behind it.
  b->loadWindow = shop::AddVideoLoadWindow(e, window->transform().parent(), 260);
  return b;
}

}  // namespace shop
