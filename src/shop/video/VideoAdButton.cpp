/*
 * Turns watched videos into a reward. A tap registers GetMediationReward as the shared manager's
 * action and shows a video, or opens the loading popup, which StepLoadWindow polls until a video
 * is ready or the time runs out. The reward action only raises and saves the count in the player
 * record; Update then moves the gauge toward that count and calls GetItem once it is full. The
 * static helpers serve the stage's button too, so the popup's counters live in the caller's
 * variables.
 */
#include "shop/video/VideoAdButton.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/FormPoster.h"
#include "data/SaveData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "foundation/Global.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shop/video/RewardedVideo.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/RewardText.h"

FormPoster* SaveDataPoster();

// GetMediationReward calls this after raising the count, so "action_state02" includes the video
// just watched. Without a player record or a poster nothing is sent.
void VideoAdButton::SendAction(const char* category) {
  auto* save = SaveData::instance;
  auto* poster = SaveDataPoster();
  if (!save || !poster) return;
  const auto& d = save->data;
  std::vector<std::string> fields = {
      "device_id",       Global::deviceId,
      "action_state01",  std::to_string(VideoAdButton::HeartMax()),
      "action_state02",  std::to_string(d.videoAdHeartNum),
      "action_state03",  std::to_string(d.chancePoint),
      "user_state01",    std::to_string(DiamondShop::VideoAdDailyDispNum),
      "user_state02",    std::to_string(d.videoAdDaily + 1),
      "user_state03",    std::to_string(d.diamondPoint),
      "action_category", category,
      "app_ver",         "1"};
  poster->PostForm("/history/insertUserAction", fields, nullptr, nullptr);
}

// At least 1 whatever the server sets, so the gauge code can divide by it.
int VideoAdButton::HeartMax() {
  return DiamondShop::VideoAdHeartMaxNum > 0 ? DiamondShop::VideoAdHeartMaxNum : 5;
}

void VideoAdButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &VideoAdButton::OnClick);
  t.Bind("GetMediationReward", &VideoAdButton::GetMediationReward);
  t.Bind("VideoPlay", &VideoAdButton::VideoPlay);
}

void VideoAdButton::SetVideoPlaying(bool play) {
  MainManager* m = MainManager::instance();
  if (!m) return;
  m->HoldDisplayFillter(play);
  if (play) m->StopSoundAll();
}

void VideoAdButton::VideoPlay(bool play) {
  SetVideoPlaying(play);
}

void VideoAdButton::OpenLoadWindow(MessageWindow* window, int& count, float& time) {
  if (!window) return;
  count = 0;
  time = LoadWindowSeconds;
  if (auto* l = window->textMesh.Get()) l->setText("Loading.");
  window->Open();
}

void VideoAdButton::CloseLoadWindow(MessageWindow* window, float& time) {
  time = 0;
  if (window && window->openFlag()) window->Close();
}

bool VideoAdButton::StepLoadWindow(engine::Engine& e, MessageWindow* window, int& count,
                                   float& time, engine::GameObject& owner) {
  if (!window || !window->openFlag()) return false;
  // Counts 0 to 19 give one dot, 20 to 39 two and 40 to 59 three; the next step wraps 60 to 0.
  const int dots = std::min(count / LoadPointFrame + 1, LoadPointMax);
  if (auto* l = window->textMesh.Get()) l->setText("Loading" + std::string(dots, '.'));
  count = (count + 1) % (LoadPointFrame * LoadPointMax);
  time -= e.time().deltaTime();
  // The manager holds one action at a time, so the owner test keeps this popup from starting a
  // video whose reward belongs to another button. Show comes last because it is the step that
  // acts.
  auto* manager = AdmobVideoMediationManager::Shared(e);
  // The player asked for a video: it plays as soon as one is ready, and the wait ends.
  if (manager->IsLoaded() && manager->owner() == &owner && manager->Show()) {
    CloseLoadWindow(window, time);
    return false;
  }
  // Checked after the attempt to show, so a video that becomes ready on the last frame still
  // plays.
  if (time <= 0) {
    CloseLoadWindow(window, time);
    return false;
  }
  return true;
}

// Returns 0 while the popup is open or the gauge is off its target, and kNever otherwise. The
// exact float comparison can settle because Update clamps to the same quotient.
double VideoAdButton::StepDueIn() const {
  MessageWindow* loading = loadWindow.Get();
  if (loading && loading->openFlag()) return 0;
  const SaveData* save = SaveData::instance;
  engine::UISprite* heart = heartSprite.Get();
  if (!save || !heart || !heart->gameObject().activeInHierarchy()) return kNever;
  float target = static_cast<float>(save->data.videoAdHeartNum) / static_cast<float>(HeartMax());
  return heartDispPercent != target ? 0 : kNever;
}

void VideoAdButton::Start() {
  AnimationFlag = false;
}

void VideoAdButton::OnClick() {
  auto* manager = AdmobVideoMediationManager::Shared(engine());
  engine::Handle<VideoAdButton> self(this);
  // Set before Show, so the action is in place when the reward comes. The handle yields null once
  // the button is gone, and the reward is then skipped.
  manager->SetAction(&gameObject(), [self] {
    if (VideoAdButton* b = self.Get()) b->GetMediationReward();
  });
  if (manager->Show()) return;
  // No video yet: the popup waits for one while the manager asks again.
  manager->RequestLoadAd();
  OpenLoadWindow(loadWindow.Get(), loadCount, loadWindowTime);
}

bool VideoAdButton::Offered(const engine::Engine& e) {
  if (e.activeSceneName() == "Cage" || !DiamondShop::VideoAdActive()) return false;
  // Lives already full: a heart would be lost; the gauge keeps what it has.
  auto* save = SaveData::instance;
  if (!save) return false;
  // A limit of 0 or less counts as 5: 4 lives then still get the offer and 5 do not.
  const int max = save->data.chanceMax > 0 ? save->data.chanceMax : 5;
  return save->data.chancePoint < max;
}

void VideoAdButton::Update() {
  if (auto* b = buttonObject.Get()) b->SetActive(Offered(engine()));
  StepLoadWindow(engine(), loadWindow.Get(), loadCount, loadWindowTime, gameObject());
  auto* save = SaveData::instance;
  engine::UISprite* heart = heartSprite.Get();
  // The gauge stands still while the heart is hidden, so a video counted meanwhile fills it when
  // the heart shows again.
  if (!save || !heart || !heart->gameObject().activeInHierarchy()) return;
  auto& d = save->data;
  heartPercent = static_cast<float>(d.videoAdHeartNum) / static_cast<float>(HeartMax());
  float before = heartDispPercent;
  // HeartSpeed is a step per call, not per second: with 5 videos a heart, one video is 0.2 of the
  // gauge, about 24 calls. min and max stop it exactly on the target.
  if (heartDispPercent < heartPercent)
    heartDispPercent = std::min(heartPercent, heartDispPercent + HeartSpeed);
  else if (heartDispPercent > heartPercent)
    heartDispPercent = std::max(heartPercent, heartDispPercent - HeartSpeed);
  bool moving = heartDispPercent != before;
  // The displayed value triggers the grant, so the reward waits until the gauge has visibly
  // filled. Both values go to 0 here because GetItem empties the count as well.
  if (heartDispPercent >= 1) {
    heartPercent = heartDispPercent = 0;
    GetItem();
    moving = false;
  }
  heart->fillAmount = heartDispPercent;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* l = infoLabel.Get())
    l->setText(jp ? "動画を見てライフをゲットしちゃおう！" : "Watch videos to recover hearts!");
  // After a grant the count is already 0, so this shows the full number again; a count of 2 out of
  // 5 gives 3.
  int n = HeartMax() - d.videoAdHeartNum;
  if (auto* l = restNumLabel.Get())
    l->setText(n <= 0 ? (jp ? "満タン！" : "Complete!")
                      : (jp ? "あと" + std::to_string(n) + "回でライフ1つゲット！"
                            : std::to_string(n) + "more videos."));
  // The touch filter is up only while a full count is still filling, such as from 0.8 to 1 after
  // the fifth video. The call that grants has cleared `moving` and so takes it down.
  AnimationFlag = moving && d.videoAdHeartNum >= HeartMax();
  if (auto* f = animationFilter.Get()) f->SetActive(AnimationFlag);
}

void VideoAdButton::GetMediationReward() {
  auto* save = SaveData::instance;
  if (!save) return;
  ++save->data.videoAdHeartNum;
  // Counted is kept: a run that ends before the gauge fills keeps the video.
  save->Save();
  SendAction("120");
  CloseLoadWindow(loadWindow.Get(), loadWindowTime);
}

void VideoAdButton::GetItem() {
  auto* save = SaveData::instance;
  if (!save) return;
  save->data.videoAdHeartNum = 0;
  // The gauge's reset and the reward go into the record in the grant's one save; the day's
  // count of hearts follows. A reward that changes the scene's contents reloads it.
  auto granted = BuyDiamondWindow::GrantItem(category, 0, itemNum, 0, true);
  DiamondShop::SetVideoAdActive(false);
  if (granted) {
    bool jp = MainManager::GetLanguageIsJapanese(false);
    if (auto* l = getItemLabel.Get())
      l->setText(reward::GrantedText(category, itemNum, jp) + (jp ? " をゲット！" : " received!"));
    if (auto* w = getItemWindow.Get(); w && getItemSprite.Get()) {
      BuyDiamondWindow::SetSpriteName(getItemSprite.Get(), category, 0);
      w->Open();
    }
  }
  AnimationFlag = false;
  if (auto* w = infoWindow.Get()) w->Close();
}
