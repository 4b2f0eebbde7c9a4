#pragma once
// The life button of rewarded videos: every watched video fills one step of a heart gauge kept
// in the player record (saved as soon as it is counted); a full gauge grants its reward (one
// life unless set otherwise) through the central grant and the popup says so. Hidden in the house
// and while the lives are full. A tap while no video is ready opens the "Loading" popup, which
// plays the video as soon as one arrives and gives up after `loadWindowTime` seconds.
#include "engine/Component.h"
#include "engine/ResetForTests.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "shopcore/ShopVocabulary.h"

class MessageWindow;
namespace engine {
class UIRoot;
}

class VideoAdButton : public engine::Behaviour<VideoAdButton> {
 public:
  static constexpr float HeartSpeed = 1.0f / 120;
  static inline bool AnimationFlag = false;
  static inline engine::ResetForTests resetAnimationFlag_{[] { AnimationFlag = false; }};
  static constexpr int LoadPointMax = 3;
  static constexpr int LoadPointFrame = 20;
  // How long the loading popup waits for a video when the button opens it, seconds.
  static constexpr float LoadWindowSeconds = 6;

  engine::Handle<engine::GameObject> buttonObject;
  engine::Handle<MessageWindow> loadWindow, getItemWindow, infoWindow;
  engine::Handle<engine::UILabel> getItemLabel, infoLabel, restNumLabel;
  engine::Handle<engine::UISprite> heartSprite;
  // The icon of the reward in the popup of a full heart.
  engine::Handle<engine::UISprite> getItemSprite;
  engine::Handle<engine::GameObject> animationFilter;
  // The reward of a full heart.
  ShopCategory category = ShopCategory::LifeUp;
  int itemNum = 1;
  float heartPercent = 0;
  float heartDispPercent = 0;
  int loadCount = 0;
  float loadWindowTime = 0;

  void Start() override;
  void Update() override;
  // The loading window's dots and the heart filling up.
  double StepDueIn() const override;
  static void BindMethods(engine::MethodTable& t);
  void OnClick();
  // While a video plays the app's touch filter is on and every sound effect is stopped.
  void VideoPlay(bool play);
  // The reward action of one watched video.
  void GetMediationReward();
  // The full heart.
  void GetItem();
  // Videos per heart as the server sets it (none or fewer taken as 5).
  static int HeartMax();
  // Whether the button is offered now: the server's video policy allows it, the lives are not
  // full, and this is not the house.
  static bool Offered(const engine::Engine& e);
  // The action record of one watched video ("120" the life button, "121" the stage's).
  static void SendAction(const char* category);
  // The loading popup of either button: "Loading" and one to three dots, one more every 20
  // frames; its time runs down and it closes at 0. While it is open a video that has become
  // ready is shown. True while it is open.
  static bool StepLoadWindow(engine::Engine& e, MessageWindow* window, int& count, float& time,
                             engine::GameObject& owner);
  static void OpenLoadWindow(MessageWindow* window, int& count, float& time);
  static void CloseLoadWindow(MessageWindow* window, float& time);
  // The two buttons' `VideoPlay`.
  static void SetVideoPlaying(bool play);
};

namespace shop {
// The map's life button at `at`, its explanation popup with the gauge and the popup of the
// granted life.
VideoAdButton* AddVideoLifeButton(engine::Engine& e, engine::UIRoot& root, engine::Vector3 at);
// The "Loading" popup of a video button, under `parent`.
MessageWindow* AddVideoLoadWindow(engine::Engine& e, engine::Transform* parent, int depth);
}  // namespace shop
