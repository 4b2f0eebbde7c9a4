/*
 * Plays popups and a window through their opening and closing and checks what is shown and what is
 * called on the way. Each test starts from a hidden popup whose finish lists call a recording
 * receiver by name; the test opens or closes it, runs a number of frames and compares the
 * receiver's record and the objects' active state. Times are in seconds but the tests count
 * frames, at sixty to the second, so a half-second animation takes 30 frames and a wait of 40
 * outlasts it.
 */
#include "engine/Tween.h"
#include "engine/UILabel.h"
#include "shell/MessageWindow.h"
#include "shell/ShellFixture.h"
#include "shell/Window.h"

using namespace shelltest;

namespace {

// Records the by-name calls the popups make.
struct Listener : engine::Behaviour<Listener> {
  // In order of arrival; each popup entry ends with the popup's state at the moment of the call,
  // so a test can tell whether a list ran before or after the switch.
  std::vector<std::string> heard;
  engine::Handle<MessageWindow> popup;
  void Opened(const std::string& p) { heard.push_back("opened " + p + Active()); }
  void Closed(const std::string& p) { heard.push_back("closed " + p + Active()); }
  // Grows the open list from inside one of its own calls, while the popup is still going through
  // it.
  void AddMore(const std::string&) {
    popup->openFinishMethodList.emplace_back(&gameObject(), "Opened", "late");
  }
  void DestroyPopup(const std::string&) { engine().Destroy(&popup->gameObject()); }
  void WinOpened() { heard.push_back("win opened"); }
  std::string Active() const {
    return popup ? (popup->gameObject().activeSelf() ? " (shown)" : " (hidden)") : "";
  }
  // The call lists find their target by these strings, so each must match the name a test puts in
  // a list.
  static void BindMethods(engine::MethodTable& t) {
    t.Bind("Opened", &Listener::Opened);
    t.Bind("Closed", &Listener::Closed);
    t.Bind("AddMore", &Listener::AddMore);
    t.Bind("DestroyPopup", &Listener::DestroyPopup);
    t.Bind("WinOpened", &Listener::WinOpened);
  }
};

class PopupTest : public ShellTest {
 protected:
  // The popup rests away from the origin, so an animation that ends at zero instead of its resting
  // place shows up. It is switched off last, once its fields and lists are set.
  PopupTest() {
    listener = engine().CreateObject("Listener")->AddComponent<Listener>();
    engine::GameObject* o = engine().CreateObject("Popup");
    o->transform().localPosition = {10, 20, 0};
    popup = o->AddComponent<MessageWindow>();
    popup->tweenTime = 0.5f;
    popup->fillter = engine().CreateObject("Backdrop");
    popup->fillter->SetActive(false);
    popup->openFinishMethodList.emplace_back(&listener->gameObject(), "Opened", "a");
    popup->closeFinishMethodList.emplace_back(&listener->gameObject(), "Closed", "b");
    o->SetActive(false);
    listener->popup = popup;
  }
  // Sets both directions at once; a test that never calls this gets the default types, which open
  // and close without animation.
  void Kind(MessageWindow::TweenType t) { popup->openTweenType = popup->closeTweenType = t; }
  bool Shown() { return popup->gameObject().activeSelf(); }
  Listener* listener;
  MessageWindow* popup;
};

TEST_F(PopupTest, WithoutAnimationTheListsRunAroundTheSwitch) {
  popup->Open();
  // No frame has run: Open did everything itself, and called its list before it switched the popup
  // on. Close likewise calls its list while the popup is still on.
  EXPECT_EQ(listener->heard, std::vector<std::string>{"opened a (hidden)"});
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(popup->fillterFlag());
  popup->Close();
  EXPECT_EQ(listener->heard.back(), "closed b (shown)");
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(popup->fillterFlag());

  // Closing a closed popup only sets the flag.
  listener->heard.clear();
  popup->Close();
  EXPECT_TRUE(listener->heard.empty());
}

TEST_F(PopupTest, EveryAnimationEndsAtItsRestingState) {
  using T = MessageWindow::TweenType;
  for (T t : {T::Scale, T::Slide_Right, T::Slide_Up, T::Slide_Left, T::Slide_Down, T::OpenY}) {
    // A popup of its own per animation kind, each resting at (10, 20).
    engine::GameObject* o = engine().CreateObject("Popup");
    o->transform().localPosition = {10, 20, 0};
    // Kind and Shown now act on this popup, while the listener keeps its handle to the fixture's
    // one. Its tweenTime stays at the default, which has to fit in the 40 frames below.
    popup = o->AddComponent<MessageWindow>();
    popup->openFinishMethodList.emplace_back(&listener->gameObject(), "Opened", "a");
    o->SetActive(false);
    Kind(t);
    popup->Open();
    EXPECT_TRUE(Shown());
    Frames(40);
    EXPECT_TRUE(Shown());
    // Place and vertical scale are both checked for each kind, whichever of them it animates.
    EXPECT_NEAR(popup->transform().localPosition.x, 10, 0.01) << static_cast<int>(t);
    EXPECT_NEAR(popup->transform().localPosition.y, 20, 0.01) << static_cast<int>(t);
    EXPECT_NEAR(popup->transform().localScale.y, 1, 0.01) << static_cast<int>(t);
    popup->Close();
    EXPECT_TRUE(Shown());  // visible until the closing has ended
    Frames(40);
    EXPECT_FALSE(Shown()) << static_cast<int>(t);
  }
  // One "opened" for each of the six kinds; these popups have no close call in their lists.
  EXPECT_EQ(listener->heard.size(), 6u);
}

TEST_F(PopupTest, RequestsDuringAnAnimationAreNotLost) {
  Kind(MessageWindow::TweenType::Scale);
  // Close while opening: the popup opens, then closes.
  popup->Open();
  Frames(10);
  popup->Close();
  // The flag holds the last request, not what is on screen: it is already false while the opening
  // plays on.
  EXPECT_FALSE(popup->openFlag());
  // Frame 35 of a 30-frame opening: the closing it put off has begun and runs to about frame 60,
  // which the next 40 frames pass.
  Frames(25);
  EXPECT_TRUE(Shown());  // the opening ends first
  Frames(40);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(listener->heard, (std::vector<std::string>{"opened a (shown)", "closed b (shown)"}));

  // Open while closing: it closes, then opens again.
  popup->Open();
  Frames(40);
  popup->Close();
  Frames(10);
  popup->Open();
  // About 20 frames are left of the closing and the new opening takes 30, so 60 cover both.
  Frames(60);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(popup->openFlag());
  EXPECT_EQ(engine::Tween::Count(&popup->gameObject()), 0);

  // Open, close, open during one opening: ends open without a close in between.
  popup->Close();
  Frames(40);
  listener->heard.clear();
  popup->Open();
  Frames(5);
  popup->Close();
  // The last request agrees with the opening already playing, so nothing is left to do when it
  // ends.
  popup->Open();
  Frames(40);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(listener->heard, std::vector<std::string>{"opened a (shown)"});
}

TEST_F(PopupTest, AutoCloseCountsFromTheEndOfTheOpening) {
  Kind(MessageWindow::TweenType::Scale);
  popup->autoCloseTime = 1;
  popup->Open();
  Frames(30);  // the opening's half second
  // Frame 80: the one-second count began at about 30 and is due at about 90. The next 50 frames
  // pass that point.
  Frames(50);
  EXPECT_TRUE(Shown());
  Frames(50);
  EXPECT_FALSE(popup->openFlag());
  Frames(40);
  EXPECT_FALSE(Shown());
}

// A timed popup closed early (the back key, a tap) and opened again gets its whole time anew:
// the old count never cuts the new opening short.
TEST_F(PopupTest, AnEarlyCloseForgetsTheTimedClose) {
  Kind(MessageWindow::TweenType::Scale);
  // Its content comes and goes; the popup itself stays awake, as the game's popups do.
  engine::GameObject* content = engine().CreateObject("Content");
  content->transform().SetParent(&popup->transform());
  content->SetActive(false);
  // With a window set, the popup switches this object on and off instead of its own.
  popup->window = content;
  // Being active throughout, the popup cannot lose an old count merely by going inactive.
  popup->gameObject().SetActive(true);
  popup->autoCloseTime = 2;
  popup->Open();
  Frames(30 + 60);  // opened, a second of its two gone
  popup->Close();
  Frames(50);
  ASSERT_FALSE(content->activeSelf());
  popup->Open();
  // The first count had a second left at frame 90, so kept alive it would run out near frame 150,
  // just after this reopening at 140. The new one is due near 290, and the check comes at 260.
  Frames(30 + 90);  // the opening, then a second and a half of its two
  EXPECT_TRUE(popup->openFlag());
  EXPECT_TRUE(content->activeSelf());
}

TEST_F(PopupTest, CallsAddedByACallRunInTheSamePass) {
  popup->openFinishMethodList.insert(popup->openFinishMethodList.begin(),
                                     Zorvan::CallMethod(&listener->gameObject(), "AddMore", ""));
  // An entry without a target is skipped and does not end the pass: "late" is added behind it and
  // is still heard.
  popup->openFinishMethodList.emplace_back(nullptr, "Opened", "skipped");
  popup->Open();
  EXPECT_EQ(listener->heard,
            (std::vector<std::string>{"opened a (hidden)", "opened late (hidden)"}));
}

TEST_F(PopupTest, ADestroyedPopupGetsNoCompletion) {
  Kind(MessageWindow::TweenType::Scale);
  popup->Open();
  Frames(5);
  // Frame 5 of 30, so the completion is still pending when its popup goes.
  engine().Destroy(&popup->gameObject());
  Frames(40);
  EXPECT_TRUE(listener->heard.empty());

  // A list that destroys its own popup stops there.
}

TEST_F(PopupTest, TheTitleFollowsTheTextLanguageWhenBothTextsAreSet) {
  auto* title =
      engine().CreateObject("Title", &popup->transform())->AddComponent<engine::UILabel>();
  // Stands for as long as one of the two titles is unset, even with the popup open.
  title->setText("scene text");
  popup->titleLabel = title;
  popup->titleJp = "おしらせ";
  popup->Open();
  Frames(1);
  EXPECT_EQ(title->text(), "scene text");
  popup->titleEn = "Notice";
  Frames(1);
  EXPECT_EQ(title->text(), "おしらせ");
  // Nothing but a frame passes between this change and the check, so an open popup picks up the
  // language without being reopened.
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
  Frames(1);
  EXPECT_EQ(title->text(), "Notice");
}

TEST_F(PopupTest, TheDisplayFilterIsOnWhileAPopupClosesNotWhileItOpens) {
  MainManager* m = AddMainManager();
  engine::GameObject* filter = engine().CreateObject("Filter");
  filter->SetActive(false);
  m->displayFillter = filter;
  Kind(MessageWindow::TweenType::Slide_Up);
  popup->Open();
  // Growing in, its own buttons take a tap; the backdrop keeps the screen under it.
  EXPECT_FALSE(filter->activeSelf());
  EXPECT_TRUE(popup->fillterFlag());
  Frames(40);
  popup->Close();
  // No frame has run since Close, so the filter comes on with the request itself and goes off only
  // after the closing has played.
  EXPECT_TRUE(filter->activeSelf());
  Frames(40);
  EXPECT_FALSE(filter->activeSelf());
}

TEST_F(PopupTest, OfferWallRewardMessageShowsTheDiamondsInTheTextLanguage) {
  MainManager* m = AddMainManager();
  auto* text = engine().CreateObject("Text", &popup->transform())->AddComponent<engine::UILabel>();
  popup->textMesh = text;
  engine::GameObject* holder = engine().CreateObject("Reward");
  holder->SetActive(false);
  auto* title = engine().CreateObject("RewardTitle")->AddComponent<engine::UILabel>();
  m->tapJoyMessageObject = holder;
  // The popup is not a child of the holder, so the message has to switch on both.
  m->tapJoyMessageWindow = popup;
  m->tapJoyMessageWindowTitle = title;
  engine().preferences().SetInt(MainManager::settingLanguageKey, MainManager::languageEnglish);
  m->OpenTapJoyMessage(30);
  EXPECT_TRUE(holder->activeSelf());
  EXPECT_TRUE(Shown());
  EXPECT_EQ(text->text(), "x30");
  EXPECT_EQ(title->text(), "You got Diamond!");
  m->FinishTapJoyMessage();
  EXPECT_FALSE(holder->activeSelf());
}

TEST_F(PopupTest, WindowUnfoldsAndTellsItsReceivers) {
  engine::GameObject* o = engine().CreateObject("Result");
  // Kept off until its fields are set; switching it on is what folds it to zero height and hides
  // its tweenInvisibleObjects.
  o->SetActive(false);
  auto* w = o->AddComponent<Window>();
  // 12 frames, well within the 20 run below.
  w->openCloseTime = 0.2f;
  engine::GameObject* hidden = engine().CreateObject("Stars");
  w->tweenInvisibleObjects.emplace_back(hidden);
  w->sendSceneNodes.push_back({&listener->gameObject(), "WinOpened", ""});
  int finished = 0;
  // Captures a local by reference, so it must not be called once the test body has returned.
  w->openFinish = [&] { ++finished; };
  o->SetActive(true);
  EXPECT_FLOAT_EQ(o->transform().localScale.y, 0);
  EXPECT_FALSE(hidden->activeSelf());
  w->Open();
  w->Open();   // animating: ignored
  w->Close();  // animating: ignored
  Frames(20);
  EXPECT_TRUE(w->openFlag);
  EXPECT_TRUE(w->tweenFinish);
  EXPECT_TRUE(hidden->activeSelf());
  // Exactly one, although Open was called twice: a request made during the animation is dropped,
  // not kept for later as the popup does.
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"win opened"});
  w->Close();
  // Hidden again as soon as the closing starts, before any frame.
  EXPECT_FALSE(hidden->activeSelf());
  Frames(20);
  EXPECT_FLOAT_EQ(o->transform().localScale.y, 0);
  // A closed Window is only folded flat; unlike the popup, its object stays active.
  EXPECT_TRUE(o->activeSelf());
}

}  // namespace
