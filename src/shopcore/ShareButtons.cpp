/*
 * Runs the share buttons from the tap to the reward and builds their widgets. A tap hands the text
 * to the plug-in, which answers by calling a bound method by name; for a reward button, success
 * starts a count request, and its reply decides whether a life is granted. Two flags in
 * ShareReward follow these stages and block another tap until both are clear. The plain tweet
 * button skips the count and messages its target instead. The builders must wire the labels and
 * windows, because the handlers quietly pass over an unset handle.
 */
#include "shopcore/ShareButtons.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIBoxCollider.h"
#include "engine/UISprite.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/ZorvanJsonManager.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/RewardText.h"
#include "shopcore/ShareServices.h"
#include "shopcore/Sharing.h"

using Zorvan::Android::LineManager;
using Zorvan::Android::TwitterManager;

namespace {

// The text is set at each opening, so it follows the language in force at that moment. Label and
// window are checked separately, as either may be unset.
void OpenError(ShareReward& r) {
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* l = r.errorLabel.Get()) l->setText(jp ? "インストールしてないよ！" : "Not installed!");
  if (auto* w = r.errorWindow.Get()) w->Open();
}

// Gives both button types one function shape that RequestCount can store as a plain pointer. There
// is no general body, so a new reward button needs its own specialization. The component is looked
// up when the reply arrives, and a button without it is skipped.
template <class Button>
void CountReply(engine::GameObject* owner, Zorvan::JsonOperation& op);
template <>
void CountReply<TweetButtonCustom>(engine::GameObject* owner, Zorvan::JsonOperation& op) {
  if (auto* b = owner ? owner->GetComponent<TweetButtonCustom>() : nullptr) b->TweetSuccess(op);
}
template <>
void CountReply<LineSendMessageButtonCustom>(engine::GameObject* owner, Zorvan::JsonOperation& op) {
  if (auto* b = owner ? owner->GetComponent<LineSendMessageButtonCustom>() : nullptr)
    b->LineSuccess(op);
}

}  // namespace

void ShareReward::RequestCount(Service service, engine::GameObject* owner,
                               void (*onReply)(engine::GameObject*, Zorvan::JsonOperation&)) {
  // Set before the request is made, because OnCount refuses a reply that arrives while this is
  // false, even one delivered during the call below.
  awaitingCount = true;
  // The reply captures a handle and not this object: the ShareReward lives inside the button's
  // component and may be gone by the time the server answers.
  engine::Handle<engine::GameObject> h(owner);
  auto reply = [h, onReply](Zorvan::JsonOperation& o) {
    if (auto* g = h.Get()) onReply(g, o);
  };
  auto op = service == Service::Twitter
                ? Zorvan::TwitterService::Tweet(Global::deviceId, type, reply)
                : Zorvan::LineService::SendMessage(Global::deviceId, type, reply);
  // Without an operation no reply will come, so the flag is taken back; otherwise the button would
  // refuse every later tap.
  if (!op) awaitingCount = false;
}

bool ShareReward::OnCount(Zorvan::JsonOperation& op) {
  // One count reply per share: a repeated or stray reply gives nothing.
  if (!awaitingCount) return false;
  // Cleared before the reply is examined, so an unreadable or over-limit answer also frees the
  // button for another share.
  awaitingCount = false;
  auto* reply = op.GetJson<Zorvan::UtilityJsonObject>();
  // The limit itself still earns a reward: with a limit of 3, counts 1, 2 and 3 pass and 4 does
  // not. The default limit of 0 lets no count through.
  if (!reply || reply->count < 1 || reply->count > limit) return false;
  PresentIncentive();
  return type == 0;
}

void ShareReward::PresentIncentive() {
  if (type != 0) return;
  // The grant comes first and the popup follows only if it succeeded, so the player is not told of
  // a life that was not given.
  if (!BuyDiamondWindow::GrantItem(ShopCategory::LifeUp, 0, 1, 0, false)) return;
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* l = rewardLabel.Get())
    l->setText(reward::GrantedText(ShopCategory::LifeUp, 1, jp) +
               (jp ? " をゲット！" : " received!"));
  if (auto* w = rewardWindow.Get()) w->Open();
}

// ---- the plain share buttons

namespace Zorvan::Android {

void TweetButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &TweetButton::OnClick);
}

void TweetButton::OnClick() {
  Tweet(text);
}

bool TweetButton::Tweet(const std::string& message) {
  // The target is resolved at each share, so one that is unset or has gone away falls back to the
  // button's own object.
  engine::GameObject* to = target.Get() ? target.Get() : &gameObject();
  return TwitterManager::Tweet(message, to, method);
}

void LineSendMessageButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &LineSendMessageButton::OnClick);
}

void LineSendMessageButton::OnClick() {
  SendMessage(text);
}

bool LineSendMessageButton::SendMessage(const std::string& message) {
  engine::GameObject* to = target.Get() ? target.Get() : &gameObject();
  return LineManager::SendMessage(message, to, method);
}

}  // namespace Zorvan::Android

// ---- the reward tweet

TweetButtonCustom::TweetButtonCustom()
    : textEn("Enjoy Drimmoss!!\n" + StoreShortLink + "\n\n#drimmoss_game") {
  // Must match the name bound in BindMethods below, since the plug-in's answer is delivered by
  // this string. With a mismatch awaitingResult would stay set and block further taps.
  method = "TweetResult";
}

void TweetButtonCustom::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &TweetButtonCustom::OnClick);
  t.Bind("TweetResult", &TweetButtonCustom::TweetResult);
}

void TweetButtonCustom::Update() {
  // Written again on each update, so a change of language reaches the caption without a rebuild.
  if (auto* l = reward.buttonLabel.Get())
    l->setText(MainManager::GetLanguageIsJapanese(false) ? "つぶやく" : "Tweet");
}

void TweetButtonCustom::OnClick() {
  // Covers the whole span from handing over the text to the count reply. Each flag stands for a
  // single share, so a second one started in between could not be told from the first.
  if (reward.awaitingResult || reward.awaitingCount) return;
  if (!TwitterManager::IsExistApplication()) {
    OpenError(reward);
    return;
  }
  // Tweet returns false when nothing was handed over; the flag then stays clear and the button can
  // be tapped again.
  reward.awaitingResult = Tweet(MainManager::GetLanguageIsJapanese(false) ? text : textEn);
}

void TweetButtonCustom::TweetResult(const std::string& result) {
  if (!reward.awaitingResult) return;
  // Cleared before the result is judged, so a cancelled or failed share also unlocks the button.
  // On success RequestCount sets awaitingCount within this same call, leaving no gap for a second
  // tap.
  reward.awaitingResult = false;
  if (result != TwitterManager::TweetResult::Success) return;
  reward.RequestCount(ShareReward::Service::Twitter, &gameObject(), CountReply<TweetButtonCustom>);
}

// ---- the reward LINE message

LineSendMessageButtonCustom::LineSendMessageButtonCustom() {
  // The same pairing as in the tweet button: this string has to equal the name bound for
  // LineResult.
  method = "LineResult";
}

void LineSendMessageButtonCustom::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &LineSendMessageButtonCustom::OnClick);
  t.Bind("LineResult", &LineSendMessageButtonCustom::LineResult);
}

void LineSendMessageButtonCustom::Start() {
  // LINE is offered in Japanese only.
  if (!MainManager::GetLanguageIsJapanese(false)) gameObject().SetActive(false);
}

void LineSendMessageButtonCustom::Update() {
  if (auto* l = reward.buttonLabel.Get())
    l->setText(MainManager::GetLanguageIsJapanese(false) ? "トーク" : "Talk");
}

void LineSendMessageButtonCustom::OnClick() {
  if (reward.awaitingResult || reward.awaitingCount) return;
  if (!LineManager::IsExistApplication()) {
    OpenError(reward);
    return;
  }
  // Follows the tweet button's rule: the wait begins only if the message was handed over.
  reward.awaitingResult = SendMessage(text);
}

// The answer is compared with the tweet's Success value, so the LINE plug-in has to report a sent
// message with that same string.
void LineSendMessageButtonCustom::LineResult(const std::string& result) {
  if (!reward.awaitingResult) return;
  reward.awaitingResult = false;
  // A message that was not sent is not counted (and so never rewarded).
  if (result != TwitterManager::TweetResult::Success) return;
  reward.RequestCount(ShareReward::Service::Line, &gameObject(),
                      CountReply<LineSendMessageButtonCustom>);
}

// ---- the plain tweet

void NormalTweetButton::BindMethods(engine::MethodTable& t) {
  t.Bind("OnClick", &NormalTweetButton::OnClick);
  // The spelling is part of the contract: OnClick passes exactly this string to the plug-in, so
  // the two must change together.
  t.Bind("TweetSuccses", &NormalTweetButton::TweetSuccses);
}

void NormalTweetButton::Start() {
  // With InputFlag off nothing is shown for editing, and OnClick sends the stored text as it is.
  if (!InputFlag) return;
  if (auto* i = input.Get()) i->setValue(text, false);
  // The label is filled as well as the input because OnClick reads the text to share from the
  // label.
  if (auto* l = textLabel.Get()) l->setText(text);
}

void NormalTweetButton::OnClick() {
  if (awaitingResult) return;
  // Checked before the flag is set, so a missing app leaves the button ready for another try.
  if (!TwitterManager::IsExistApplication()) {
    bool jp = MainManager::GetLanguageIsJapanese(false);
    if (auto* l = errorLabel.Get()) l->setText(jp ? "インストールしてないよ！" : "Not installed!");
    if (auto* w = errorWindow.Get()) w->Open();
    return;
  }
  // The player's edit wins when editing is on and the label still exists; otherwise the original
  // text is shared.
  const engine::UILabel* edited = InputFlag ? textLabel.Get() : nullptr;
  awaitingResult =
      TwitterManager::Tweet(edited ? edited->text() : text, &gameObject(), "TweetSuccses");
}

void NormalTweetButton::TweetSuccses(const std::string& result) {
  if (!awaitingResult) return;
  awaitingResult = false;
  // What follows a share (a life, the roulette's share wheel) is a reward: only for a share
  // that went out.
  if (result != TwitterManager::TweetResult::Success) return;
  // The target is looked up only now, since it may have been destroyed while the player was in the
  // other app. Without a target or a method name the share simply ends here.
  if (auto* t = target.Get(); t && !methodName.empty()) t->SendMessage(methodName);
}

// ---- builders

namespace share {

std::string InvitationText() {
  // The parentheses matter: + binds tighter than ?:, so without them the link and tag would be
  // added to the English text alone.
  return (MainManager::GetLanguageIsJapanese(false) ? "いっしょにあそびませんか？\n\nAndroid\n"
                                                    : "Do not you play with? \n\nAndroid\n") +
         TweetButtonCustom::StoreShortLink + "\n\n#drimmoss_game";
}

// The root carries the NormalTweetButton, with the visible button and the sheet beneath it. The
// share text is not set here: the caller has to assign it on the returned component before its
// Start runs, because Start copies it into the field.
NormalTweetButton* AddShareSheet(engine::Engine& e, engine::Transform* parent, engine::Vector3 pos,
                                 engine::Vector2 size, int depth, int sheetDepth,
                                 engine::GameObject* target, const std::string& method) {
  const shell::UiBuilder ui{e};
  const bool jp = MainManager::GetLanguageIsJapanese(false);
  engine::GameObject* root = ui.Node(parent, {.name = "Share Sheet", .pos = pos});
  auto* n = root->AddComponent<NormalTweetButton>();
  n->target = target;
  n->methodName = method;
  engine::Transform* rt = &root->transform();
  // A popup of its own (its component stays on an active object, so the button's message
  // reaches it while it is shut), in the middle of the screen wherever its button sits.
  MessageWindow* sheet = ui.Popup(rt, {.name = "Share Sheet Window", .depth = sheetDepth});
  // Climbs to the topmost ancestor, whose position serves as the screen's centre below.
  engine::Transform* top = rt;
  while (top->parent()) top = top->parent();
  engine::Transform& st0 = sheet->gameObject().transform();
  engine::Vector3 scale = rt->lossyScale();
  // With a zero scale on x or y a world position cannot be turned back into a local one, so
  // placing the sheet by world position works only in this branch.
  if (scale.x != 0 && scale.y != 0) {
    st0.setPosition(top->position());
  } else {
    // A window still shrunk to nothing (the result before it grows in) comes to its own size:
    // the sheet undoes every offset from the screen's centre down to its button.
    engine::Vector3 offset{};
    // The top's own position is left out of the sum. A button at (100, -200) in a panel at (0, 50)
    // gives (100, -150), so the sheet is placed at (-100, 150) relative to the button.
    for (const engine::Transform* t = rt; t != top; t = t->parent()) offset += t->localPosition;
    st0.localPosition = -offset;
  }
  engine::Transform* st = shell::PopupContent(sheet);
  // Nearly the screen's width: the store's address is one word, and the text shrinks to fit it
  // on a line, so the wider the box the larger the letters.
  ui.Sprite(st, {.name = "Share Sheet Frame",
                 .sprite = "window_frame",
                 .pos = {0, 0, 0},
                 .size = {524, 380},
                 .depth = sheetDepth + 1});
  sheet->textMesh = ui.Label(st, {.name = "Share Sheet Title",
                                  .text = jp ? "シェアする文" : "Your post",
                                  .pos = {0, 150, 0},
                                  .fontSize = 26,
                                  .width = 420,
                                  .depth = sheetDepth + 2});
  // Sits under the root and uses depth, not sheetDepth, because it belongs to the page and stays
  // visible while the sheet is shut.
  ui.Button(rt, {.name = "Share Sheet Button",
                 .sprite = "button_small",
                 .size = {static_cast<int>(size.x), static_cast<int>(size.y)},
                 .depth = depth,
                 .target = &sheet->gameObject(),
                 .method = "Open",
                 .caption = jp ? "シェア" : "Share"});
  engine::UISprite* frame = ui.Sprite(st, {.name = "Share Text Frame",
                                           .sprite = "input_frame",
                                           .pos = {0, 20, 0},
                                           .size = {492, 200},
                                           .depth = sheetDepth + 2});
  // Added once the frame has its size, so the collider covers the full 492 by 200 box and not just
  // the written lines.
  frame->gameObject().AddComponent<engine::UIBoxCollider>()->FitToWidget();
  auto* field = frame->gameObject().AddComponent<engine::UIInput>();
  field->label = ui.Label(&frame->transform(), {.name = "Share Text",
                                                .fontSize = 18,
                                                .width = 476,
                                                .depth = sheetDepth + 3,
                                                .color = engine::Color{0.25f, 0.2f, 0.15f, 1}});
  // The text is a few lines (its links and tag each on one): the box holds them all.
  field->label->SetDimensions(476, 180);
  n->input = field;
  // The label the input edits is the very one OnClick reads, which is how the player's changes
  // reach the share.
  n->textLabel = field->label;
  // Aims at the root, where the NormalTweetButton lives, and not at the sheet that holds this
  // button.
  ui.Button(st, {.name = "Share Sheet Post",
                 .sprite = "button_small",
                 .pos = {-90, -140, 0},
                 .size = {160, 56},
                 .depth = sheetDepth + 2,
                 .target = root,
                 .method = "OnClick",
                 .caption = jp ? "つぶやく" : "Tweet"});
  ui.Button(st, {.name = "Share Sheet Close",
                 .sprite = "button_small",
                 .pos = {90, -140, 0},
                 .size = {160, 56},
                 .depth = sheetDepth + 2,
                 .target = &sheet->gameObject(),
                 .method = "Close",
                 .caption = jp ? "とじる" : "Close"});
  // Ten levels above the sheet, whose own widgets reach sheetDepth + 3, so the error covers the
  // text and buttons beneath it.
  MessageWindow* error =
      ui.TextPopup(st, {.name = "Share Sheet Error", .size = {380, 200}, .depth = sheetDepth + 10});
  ui.Button(&error->gameObject().transform(), {.name = "Share Sheet Error OK",
                                               .sprite = "button_ok",
                                               .pos = {0, -50, 0},
                                               .size = {140, 56},
                                               .depth = sheetDepth + 12,
                                               .target = &error->gameObject(),
                                               .method = "Close",
                                               .caption = "OK",
                                               .captionJp = shell::kOkJp});
  // OnClick reports a missing app through these two handles; left unset, the tap would end with
  // nothing shown.
  n->errorWindow = error;
  n->errorLabel = error->textMesh;
  return n;
}

namespace {

// The button with its caption and the popup that says what a counted share gave.
template <class Button>
Button* RewardButton(engine::Engine& e, engine::Transform* parent, const std::string& name,
                     engine::Vector3 pos, int depth, int limit) {
  const shell::UiBuilder ui{e};
  engine::GameObject* b = ui.Button(
      parent,
      {.name = name, .sprite = "button_small", .pos = pos, .size = {120, 56}, .depth = depth});
  // The component goes on the clickable object itself, which is also where the plug-in's answer
  // arrives, since no target is set.
  auto* button = b->AddComponent<Button>();
  ShareReward& reward = button->reward;
  reward.limit = limit;
  // Created without text; the button's Update fills in the caption for the current language.
  reward.buttonLabel = ui.Label(
      &b->transform(), {.name = name + " Label", .fontSize = 20, .width = 110, .depth = depth + 1});
  // Hangs under the parent and not under the button, so it does not depend on the button's object
  // being active. The depth of 20 above keeps it over the button and its label.
  MessageWindow* popup =
      ui.TextPopup(parent, {.name = name + " Reward", .size = {420, 220}, .depth = depth + 20});
  reward.rewardWindow = popup;
  reward.rewardLabel = popup->textMesh;
  ui.Button(&popup->gameObject().transform(), {.name = name + " Reward OK",
                                               .sprite = "button_ok",
                                               .pos = {0, -60, 0},
                                               .size = {140, 56},
                                               .depth = depth + 22,
                                               .target = &popup->gameObject(),
                                               .method = "Close",
                                               .caption = "OK",
                                               .captionJp = shell::kOkJp});
  return button;
}

}  // namespace

TweetButtonCustom* AddTweetButtonCustom(engine::Engine& e, engine::Transform* parent,
                                        engine::Vector3 pos, int depth, int limit) {
  // The error popup is not part of what this builds; AddShareErrorWindow has to be called
  // afterwards to connect one.
  return RewardButton<TweetButtonCustom>(e, parent, "Tweet Button", pos, depth, limit);
}

LineSendMessageButtonCustom* AddLineSendMessageButtonCustom(engine::Engine& e,
                                                            engine::Transform* parent,
                                                            engine::Vector3 pos, int depth,
                                                            int limit) {
  return RewardButton<LineSendMessageButtonCustom>(e, parent, "Line Button", pos, depth, limit);
}

// Call it once the reward buttons exist, as it writes into their ShareReward. One popup can serve
// two buttons because OpenError sets its text on every opening.
void AddShareErrorWindow(engine::Engine& e, engine::Transform* parent, int depth, ShareReward& a,
                         ShareReward* b) {
  const shell::UiBuilder ui{e};
  MessageWindow* popup =
      ui.TextPopup(parent, {.name = "Share Error", .size = {420, 220}, .depth = depth});
  ui.Button(&popup->gameObject().transform(), {.name = "Share Error OK",
                                               .sprite = "button_ok",
                                               .pos = {0, -60, 0},
                                               .size = {140, 56},
                                               .depth = depth + 2,
                                               .target = &popup->gameObject(),
                                               .method = "Close",
                                               .caption = "OK",
                                               .captionJp = shell::kOkJp});
  for (ShareReward* r : {&a, b}) {
    // The second button is optional and passed as null when there is just one.
    if (!r) continue;
    r->errorWindow = popup;
    r->errorLabel = popup->textMesh;
  }
}

}  // namespace share
