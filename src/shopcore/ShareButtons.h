#pragma once
// The share buttons. The reward buttons (tweet, LINE message) ask the custom web service how
// often this device has shared and give one life while the count is within their limit; the
// plain tweet button tells a scene object by name when a share went out. Nothing is asked or
// given for a share the plug-in did not report as done, and one share gives at most one reward.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UIInput.h"
#include "engine/UILabel.h"

class MessageWindow;
namespace Zorvan {
class JsonOperation;
}
namespace engine {
class Engine;
class Transform;
}  // namespace engine

// What the reward buttons share: the service, the count's limit and type, and the reward
// popup that says what was granted.
struct ShareReward {
  enum class Service { Twitter, Line };
  int limit = 0;
  // 0: a life; other types are counted by the server and give nothing here.
  int type = 0;
  engine::Handle<engine::UILabel> buttonLabel, errorLabel;
  engine::Handle<MessageWindow> errorWindow;
  engine::Handle<MessageWindow> rewardWindow;
  engine::Handle<engine::UILabel> rewardLabel;
  // A share handed to the plug-in and not answered yet; a count request not answered yet.
  bool awaitingResult = false;
  bool awaitingCount = false;

  // The count request for a share that went out; the reply goes to `onReply` while `owner`
  // is there.
  void RequestCount(Service service, engine::GameObject* owner,
                    void (*onReply)(engine::GameObject*, Zorvan::JsonOperation&));
  // The reward for a count reply; true when one was granted.
  bool OnCount(Zorvan::JsonOperation& op);
  void PresentIncentive();
};

namespace Zorvan::Android {

// The plain share buttons: a click hands `text` to the plug-in, whose answer goes to `method`
// on `target` (the button's own object when none is set).
class TweetButton : public engine::Behaviour<TweetButton> {
 public:
  std::string text;
  engine::Handle<engine::GameObject> target;
  std::string method;
  static void BindMethods(engine::MethodTable& t);
  void OnClick();

 protected:
  // False when nothing was handed over (no share plug-in).
  bool Tweet(const std::string& message);
};

class LineSendMessageButton : public engine::Behaviour<LineSendMessageButton> {
 public:
  std::string text;
  engine::Handle<engine::GameObject> target;
  std::string method;
  static void BindMethods(engine::MethodTable& t);
  void OnClick();

 protected:
  bool SendMessage(const std::string& message);
};

}  // namespace Zorvan::Android

class TweetButtonCustom
    : public engine::Behaviour<TweetButtonCustom, Zorvan::Android::TweetButton> {
 public:
  // The store page's short link in the English text (a setting).
  static inline std::string StoreShortLink = "https://fizzmelt.example/app";
  std::string textEn;
  ShareReward reward;
  TweetButtonCustom();
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& t);
  void OnClick();
  void TweetResult(const std::string& result);
  void TweetSuccess(Zorvan::JsonOperation& op) { reward.OnCount(op); }
};

class LineSendMessageButtonCustom
    : public engine::Behaviour<LineSendMessageButtonCustom,
                               Zorvan::Android::LineSendMessageButton> {
 public:
  ShareReward reward;
  LineSendMessageButtonCustom();
  void Start() override;
  void Update() override;
  double StepDueIn() const override { return kNever; }  // follows input and others
  static void BindMethods(engine::MethodTable& t);
  void OnClick();
  void LineResult(const std::string& result);
  void LineSuccess(Zorvan::JsonOperation& op) { reward.OnCount(op); }
};

// The plain share: the text is shown in an editable field first (`InputFlag`), and the share
// sends the player's edit.
class NormalTweetButton : public engine::Behaviour<NormalTweetButton> {
 public:
  engine::Handle<engine::UILabel> textLabel;
  engine::Handle<engine::UIInput> input;
  std::string text;
  engine::Handle<MessageWindow> errorWindow;
  engine::Handle<engine::UILabel> errorLabel;
  bool InputFlag = true;
  engine::Handle<engine::GameObject> target;
  std::string methodName;
  void Start() override;
  static void BindMethods(engine::MethodTable& t);
  void OnClick();
  void TweetSuccses(const std::string& result);

 private:
  bool awaitingResult = false;
};

namespace share {
// A share button whose tap opens a sheet with the text to edit and the button that shares the
// edit; the share's answer goes to `method` on `target`. Hiding the returned object hides the
// button and its sheet.
NormalTweetButton* AddShareSheet(engine::Engine& e, engine::Transform* parent, engine::Vector3 pos,
                                 engine::Vector2 size, int depth, int sheetDepth,
                                 engine::GameObject* target, const std::string& method);
// The invitation to play, in the player's language, with the store's short link.
std::string InvitationText();
// A reward tweet button (a life per counted share up to `limit`) with its reward popup.
TweetButtonCustom* AddTweetButtonCustom(engine::Engine& e, engine::Transform* parent,
                                        engine::Vector3 pos, int depth, int limit);
// The same for a LINE message (shown in Japanese only).
LineSendMessageButtonCustom* AddLineSendMessageButtonCustom(engine::Engine& e,
                                                            engine::Transform* parent,
                                                            engine::Vector3 pos, int depth,
                                                            int limit);
// The error popup both reward buttons open when their app is missing.
void AddShareErrorWindow(engine::Engine& e, engine::Transform* parent, int depth, ShareReward& a,
                         ShareReward* b = nullptr);
}  // namespace share
