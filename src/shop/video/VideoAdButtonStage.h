#pragma once
// The rewarded-video button of the stage's start offer: a video watched to the end gives the
// running stage one more move, once, plays its "+1", closes the offer and records the view.
// A skipped video, or a reward that arrives after the stage is gone, gives nothing. A tap while
// no video is ready waits for one in the "Loading" popup.
#include "engine/Component.h"

class StageModeManager;
class MessageWindow;

class VideoAdButtonStage : public engine::Behaviour<VideoAdButtonStage> {
 public:
  engine::Handle<StageModeManager> stagemodemanager;
  engine::Handle<MessageWindow> loadWindow;
  int loadCount = 0;
  float loadWindowTime = 0;
  // The offer's one move has been given.
  bool granted = false;

  static void BindMethods(engine::MethodTable& t);
  void Update() override;
  void OnClick();
  void VideoPlay(bool play);
  // The reward action of the watched video.
  void GetMediationReward();
};

namespace shop {
// Puts the video button and its texts into the stage's start offer (`stage`'s reward window).
VideoAdButtonStage* AddVideoAdButtonStage(engine::Engine& e, StageModeManager* stage);
}  // namespace shop
