#include "shell/MessageWindow.h"

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/UIButton.h"
#include "engine/WindowStack.h"
#include "shell/MainManager.h"

void MessageWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &MessageWindow::Open);
  t.Bind("Close", &MessageWindow::Close);
  t.Bind("OpenTweenComplete", &MessageWindow::OpenTweenComplete);
  t.Bind("CloseTweenComplete", &MessageWindow::CloseTweenComplete);
}

engine::GameObject& MessageWindow::Window() {
  if (!window) window = &gameObject();
  return *window.Get();
}

bool MessageWindow::openFlag() {
  if (!window) {
    window = &gameObject();
    openFlagValue = gameObject().activeSelf();
  }
  return openFlagValue;
}

void MessageWindow::setOpenFlag(bool value) {
  engine::GameObject& w = Window();
  bool opening = value && !openFlag();
  if (value != openFlagValue) {
    // A popup closed before its timed close (by the player, the back key) forgets it: the timer
    // starts again once it has opened anew, and never cuts that opening short.
    autoCloseTimer = 0;
  }
  openFlagValue = value;
  if (opening) OfferToWindowStack();
  if (w.activeSelf() == value) return;
  // A popup growing in takes a tap on its own buttons: the window stack and its backdrop keep
  // the screen under it from touches, while the app's display filter lies on the overlay above
  // every screen and would take the tap from a popup of the map. One shrinking away takes none.
  if (!value) {
    SetEndMyFillter(true);
    SetDisplayFilter(true);
  }
  // A request during an animation waits for it: the completion plays the other way when the
  // state it reached is not the one asked for last.
  if (engine::Tween::Count(&w) > 0) return;
  if (first) {
    defaultScale = w.transform().localScale;
    defaultPosition = w.transform().localPosition;
    first = false;
  }
  SetInvisibleObjects(false);
  if (value) {
    StartOpening(w);
  } else {
    StartClosing(w);
  }
}

void MessageWindow::StartOpening(engine::GameObject& w) {
  engine::Handle<MessageWindow> self(this);
  if (openTweenType == TweenType::None) {
    OpenTweenComplete();
  } else {
    Animate(w, openTweenType, true);
  }
  // The opening list may have destroyed the popup or asked for the close already.
  if (!self) return;
  if (!w.activeSelf()) w.SetActive(true);
  setFillterFlag(true);
  if (!openFlagValue && engine::Tween::Count(&w) == 0) setOpenFlag(false);
}

void MessageWindow::StartClosing(engine::GameObject& w) {
  if (closeTweenType == TweenType::None) {
    CloseTweenComplete();
  } else {
    Animate(w, closeTweenType, false);
  }
}

void MessageWindow::Animate(engine::GameObject& w, TweenType type, bool opening) {
  engine::Transform& t = w.transform();
  const engine::Vector3 d = defaultPosition;
  const engine::Vector3 s = defaultScale;
  engine::TweenParams p;
  p.isLocal = true;
  p.time = tweenTime;
  p.ease = opening ? engine::EaseType::easeOutBack : engine::EaseType::easeInBack;
  p.onComplete.method = opening ? "OpenTweenComplete" : "CloseTweenComplete";
  p.onComplete.target = &gameObject();
  float dir = opening ? 0 : 1;
  switch (type) {
    case TweenType::None:
      return;
    case TweenType::Scale:
      p.kind = engine::TweenKind::Scale;
      t.localScale = opening ? engine::Vector3{0.1f, 0.1f, 0.1f} : s;
      p.vector = opening ? s : engine::Vector3{0.1f, 0.1f, 0.1f};
      break;
    case TweenType::Slide_Right:
    case TweenType::Slide_Left: {
      float off = type == TweenType::Slide_Right ? OutScreenX : -OutScreenX;
      p.kind = engine::TweenKind::Move;
      pos = opening ? engine::Vector3{d.x + off, d.y, d.z} : d;
      t.localPosition = pos;
      p.x = d.x + off * dir;
      break;
    }
    case TweenType::Slide_Up:
    case TweenType::Slide_Down: {
      float off = type == TweenType::Slide_Up ? OutScreenY : -OutScreenY;
      p.kind = engine::TweenKind::Move;
      pos = opening ? engine::Vector3{d.x, d.y + off, d.z} : d;
      t.localPosition = pos;
      p.y = d.y + off * dir;
      break;
    }
    case TweenType::OpenY:
      p.kind = engine::TweenKind::Scale;
      p.ease = engine::EaseType::linear;
      if (opening) t.localScale = {1, 0.00001f, 1};
      p.y = opening ? 1.0f : 0.00001f;
      break;
  }
  engine::Tween::Start(&w, std::move(p));
}

void MessageWindow::OpenTweenComplete() {
  engine::Handle<MessageWindow> self(this);
  SetEndMyFillter(false);
  RunList(openFinishMethodList);
  if (!self) return;
  SetInvisibleObjects(true);
  autoCloseTimer = autoCloseTime;
  SetDisplayFilter(false);
  // A close asked for while the popup was opening.
  engine::GameObject& w = Window();
  if (!openFlagValue && w.activeSelf() && engine::Tween::Count(&w) == 0) setOpenFlag(false);
}

void MessageWindow::CloseTweenComplete() {
  engine::Handle<MessageWindow> self(this);
  setFillterFlag(false);
  SetEndMyFillter(false);
  RunList(closeFinishMethodList);
  if (!self) return;
  SetInvisibleObjects(false);
  engine::GameObject& w = Window();
  w.SetActive(false);
  SetDisplayFilter(false);
  // An open asked for while the popup was closing.
  if (openFlagValue && engine::Tween::Count(&w) == 0) setOpenFlag(true);
}

void MessageWindow::Update() {
  if (autoCloseTimer > 0) {
    autoCloseTimer -= engine().time().deltaTime();
    if (autoCloseTimer < 0) {
      autoCloseTimer = 0;
      setOpenFlag(false);
    }
  }
  engine::UILabel* title = titleLabel.Get();
  if (title && !titleJp.empty() && !titleEn.empty()) {
    const std::string& wanted = MainManager::GetLanguageIsJapanese(false) ? titleJp : titleEn;
    if (title->text() != wanted) title->setText(wanted);
  }
}

void MessageWindow::OfferToWindowStack() {
  engine::Handle<MessageWindow> h(this);
  engine::WindowStack::Window entry;
  entry.owner = &gameObject();
  entry.parts = {window, fillter, endMyFillter};
  entry.parts.insert(entry.parts.end(), shownWith.begin(), shownWith.end());
  entry.isOpen = [h] { return h && h.Get()->openFlag(); };
  // Shown while any of it is on screen, the closing animation included.
  entry.isShown = [h] {
    MessageWindow* m = h.Get();
    if (!m) return false;
    if (m->GetWindowActiveInHierarchy() || m->fillterFlag()) return true;
    for (const auto& o : m->shownWith)
      if (o && o->activeInHierarchy()) return true;
    return false;
  };
  entry.close = [h] {
    if (MessageWindow* m = h.Get()) m->BackKey();
  };
  entry.modal = modal;
  entry.ownSteps = [h] { return h && h.Get()->closesByOwnSteps; };
  engine().Service<engine::WindowStack>().Push(std::move(entry));
}

namespace {

engine::GameObject* ShownCloseButton(engine::GameObject& root) {
  for (engine::UIButton* b : root.GetComponentsInChildren<engine::UIButton>()) {
    engine::GameObject& o = b->gameObject();
    if (o.activeInHierarchy() && o.name.rfind("Close", 0) == 0) return &o;
  }
  return nullptr;
}

}  // namespace

void MessageWindow::BackKey() {
  engine::GameObject* button = backButton.Get();
  if (button && !button->activeInHierarchy()) button = nullptr;
  if (!button) button = ShownCloseButton(Window());
  if (button) {
    button->SendMessage("OnClick");
  } else {
    Close();
  }
}

std::string MessageWindow::text() const {
  engine::UILabel* l = textMesh.Get();
  return l ? l->text() : std::string();
}

void MessageWindow::setText(const std::string& value) {
  if (engine::UILabel* l = textMesh.Get()) l->setText(value);
}

bool MessageWindow::fillterFlag() const {
  engine::GameObject* f = fillter.Get();
  return f && f->activeSelf();
}

void MessageWindow::setFillterFlag(bool value) {
  engine::GameObject* f = fillter.Get();
  if (f && f->activeSelf() != value) f->SetActive(value);
}

bool MessageWindow::GetWindowActiveInHierarchy() {
  return Window().activeInHierarchy();
}

void MessageWindow::SetInvisibleObjects(bool shown) {
  for (auto& h : tweenInvisibleObjects)
    if (engine::GameObject* o = h.Get()) o->SetActive(shown);
}

void MessageWindow::RunList(const std::vector<Zorvan::CallMethod>& list) {
  // Walked by index with the length read again, so calls added by a call run in this pass.
  for (size_t i = 0; i < list.size(); ++i) {
    Zorvan::CallMethod call = list[i];
    call.Call();
  }
}

void MessageWindow::SetEndMyFillter(bool on) {
  if (engine::GameObject* f = endMyFillter.Get()) f->SetActive(on);
}

void MessageWindow::SetDisplayFilter(bool on) {
  if (MainManager* m = MainManager::instance()) m->SetDisplayFillter(on);
}
