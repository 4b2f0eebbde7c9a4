/*
 * Runs one promotion page as a state machine that Update steps once a frame. Enabling the object
 * resets it to Init, which starts five downloads; Connect waits for them, Open starts the
 * scale-in, Page watches touches and the clock, and Finish removes the object. Each download is
 * its own task that reports back only through its setter, the arrival flags and mode. Mode None
 * means that Update has nothing to do, either because the tween is running and will call
 * OpenComplete, or because the page has ended.
 */
#include "shop/services/PageManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Tween.h"
#include "foundation/Debug.h"
#include "foundation/ExtensionMethod.h"
#include "shell/PageOpener.h"

namespace Velmora::SceneScript::More {
namespace {

// Waits for one transfer frame by frame and hands the result to the setter. The page comes as a
// handle and the location by value because the coroutine outlives the call that started it.
engine::Task Fetch(engine::Handle<PageManager> page, std::string location, bool isOptionFile,
                   void (PageManager::*set)(const engine::HttpTransfer&)) {
  auto transfer = Promotion::Get(location);
  while (!transfer->done()) {
    // The handle is resolved again after every wait, since the page may have been destroyed in
    // between; a pointer kept across co_await could dangle.
    PageManager* p = page.Get();
    if (!p || p->mode == PageManager::Mode::Failure) co_return;
    co_await engine::NextFrame();
  }
  PageManager* p = page.Get();
  if (!p) co_return;
  if (transfer->error().empty()) {
    (p->*set)(*transfer);
  } else {
    // A missing option file is no failure: isOption just stays false, and UpdateConnect opens the
    // page without options once ConnectLimit is reached.
    if (!isOptionFile) p->mode = PageManager::Mode::Failure;
    Debug::Log("通信エラー：" + location);
  }
}

}  // namespace

void PageManager::BindMethods(engine::MethodTable& t) {
  // The tween in OpenPage names its callback by this string, so the two spellings must stay the
  // same.
  t.Bind("OpenComplete", &PageManager::OpenComplete);
  t.Bind("CloseComplete", &PageManager::CloseComplete);
}

void PageManager::Awake() {
  RegisterInstance();
  // The set is drawn once, so picture, tap areas and link belong together.
  set = Promotion::DrawSet(engine().random(), Promotion::PageSets());
  // The values follow the member order of Url: Send, Image, Open, Close, Option. All are strings,
  // so a swapped pair would still compile.
  urls = {Promotion::PageFile(set, "url.txt"), Promotion::PageFile(set, "bg.png"),
          Promotion::PageFile(set, "open.txt"), Promotion::PageFile(set, "close.txt"),
          Promotion::PageFile(set, "option.txt")};
}

bool PageManager::HasAppPromotion() {
  return !Promotion::PageSets().empty();
}

// OnEnable and Start share one guard: whichever runs first moves mode away from None, and the
// other then does nothing. The offset must be set before that, or CloseComplete ends in Failure.
void PageManager::OnEnable() {
  if (mode == Mode::None) CloseComplete();
}

void PageManager::Start() {
  if (mode == Mode::None) CloseComplete();
}

void PageManager::ShowIgnored(bool on) {
  for (auto& h : ignoreSceneNodes)
    if (engine::GameObject* o = h.Get()) o->SetActive(on);
}

void PageManager::CloseComplete() {
  engine::GameObject* root = offset.Get();
  if (!root) {
    mode = Mode::Failure;
    return;
  }
  ShowIgnored(true);
  root->transform().localScale = {0.0001f, 0.0001f, 0.0001f};
  root->SetActive(false);
  mode = Mode::Finish;
  // With one of the four needed parts missing, everything starts over from Init. With all four
  // present, as when the object is enabled again during the scale-in, the page goes to Finish
  // instead.
  if (!isOpen || !isClose || !isImage || !isSend) {
    // Delay has to be 0 before the downloads start, because SetOption adds to it rather than
    // setting it.
    connectTime = waitTime = time = delay = 0;
    isOpen = isClose = isImage = isSend = isOption = false;
    mode = Mode::Init;
  }
}

void PageManager::Update() {
  float dt = engine().time().deltaTime();
  switch (mode) {
    case Mode::Init:
      StartDownloads();
      mode = Mode::Connect;
      break;
    case Mode::Connect:
      UpdateConnect(dt);
      break;
    case Mode::Success:
      mode = Mode::Open;
      break;
    case Mode::Failure:
      mode = Mode::Finish;
      break;
    case Mode::Open:
      OpenPage();
      break;
    case Mode::Page:
      UpdatePage(dt);
      break;
    case Mode::Finish:
      Finish();
      break;
    default:
      break;
  }
}

void PageManager::StartDownloads() {
  Download(urls.Open, false, &PageManager::SetOpen);
  Download(urls.Close, false, &PageManager::SetClose);
  Download(urls.Image, false, &PageManager::SetImage);
  Download(urls.Send, false, &PageManager::SetSend);
  Download(urls.Option, true, &PageManager::SetOption);
}

void PageManager::Download(const std::string& location, bool isOptionFile,
                           void (PageManager::*setter)(const engine::HttpTransfer&)) {
  if (location.empty()) {
    mode = Mode::Failure;
    Debug::Log("urlが設定されていません。");
    return;
  }
  // The task gets a handle rather than this, so it can notice that the page is gone.
  StartTask(Fetch(engine::Handle<PageManager>(this), location, isOptionFile, setter));
}

// The setters go on after an empty text and raise their flag all the same, so a flag says that an
// answer came, not that it was usable.
bool PageManager::TextOrFail(const engine::HttpTransfer& t) {
  if (!t.text().empty()) return true;
  mode = Mode::Failure;
  Debug::Log("webCall.textが空です。");
  return false;
}

void PageManager::SetOpen(const engine::HttpTransfer& t) {
  TextOrFail(t);
  // The fractions become pixels of the screen as it is on arrival; a later change of screen size
  // does not move the area.
  open = Promotion::ParseRectangle(t.text(), engine().screen().width, engine().screen().height);
  isOpen = true;
}

void PageManager::SetClose(const engine::HttpTransfer& t) {
  TextOrFail(t);
  close = Promotion::ParseRectangle(t.text(), engine().screen().width, engine().screen().height);
  isClose = true;
}

void PageManager::SetImage(const engine::HttpTransfer& t) {
  // Bytes that are no picture load as the loader's error picture, which is never shown.
  auto picture = engine::Texture2D::Load(t.bytes());
  if (Zorvan::ExtensionMethod::isBogus(picture)) {
    mode = Mode::Failure;
    Debug::Log("webCall.textureが無効です。");
  } else if (engine::UITexture* target = image.Get()) {
    target->mainTexture = picture;
  } else {
    mode = Mode::Failure;
    Debug::Log("imageが設定されていません。");
  }
  isImage = true;
}

void PageManager::SetSend(const engine::HttpTransfer& t) {
  TextOrFail(t);
  send = t.text();
  // A line break at the end of the file would otherwise become part of the link. A text of nothing
  // but such characters leaves an empty link, which OpenLink refuses.
  while (!send.empty() && (send.back() == '\n' || send.back() == '\r' || send.back() == ' '))
    send.pop_back();
  isSend = true;
}

// Reads comma-separated pairs in any letter case: "Time,15,Delay,2" gives four parts, so time
// becomes 15 and delay grows by 2. An odd number of parts is logged and none of them is used.
void PageManager::SetOption(const engine::HttpTransfer& t) {
  TextOrFail(t);
  option = t.text();
  std::transform(option.begin(), option.end(), option.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    size_t at = option.find(Split, start);
    parts.push_back(option.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  if (!option.empty() && parts.size() % 2 == 0) {
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      float v = 0;
      try {
        // stof takes a leading number and ignores what follows it, so "5s" reads as 5.
        v = std::stof(parts[i + 1]);
      } catch (...) {
        v = 0;  // a number that does not read counts as 0
      }
      if (parts[i] == Option::Time) time = v;
      // UpdateConnect has been lowering delay since connecting began, so adding counts the delay
      // from then: after 0.5 seconds it stands at -0.5, and an option of 2 leaves 1.5 to wait.
      if (parts[i] == Option::Delay) delay += v;
    }
  } else {
    Debug::Log("webCall.textの中身が正しくありません。");
  }
  isOption = true;
}

void PageManager::UpdateConnect(float dt) {
  connectTime += dt;
  delay -= dt;
  bool core = isOpen && isClose && isImage && isSend;
  // Once all five files are in, only delay decides, so a delay longer than ConnectLimit is still
  // waited out in full. Without the options the page opens at the limit; without one of the other
  // four it fails there.
  if (core && isOption) {
    if (delay <= 0) mode = Mode::Success;
  } else if (core) {
    if (connectTime >= ConnectLimit) mode = Mode::Success;
  } else if (connectTime >= ConnectLimit) {
    mode = Mode::Failure;
  }
}

void PageManager::OpenPage() {
  engine::GameObject* root = offset.Get();
  if (!root) return;
  for (auto& h : sendStartMessage)
    if (engine::GameObject* o = h.Get()) o->SendMessage("StartMorePage");
  root->SetActive(true);
  engine::TweenParams p;
  p.kind = engine::TweenKind::Scale;
  p.vector = engine::Vector3{1, 1, 1};
  p.isLocal = true;
  p.time = 0.25f;
  p.onComplete = {"OpenComplete", &gameObject(), {}};
  engine::Tween::Start(root, p);
  // Nothing is stepped during the scale-in, so taps and the time limit count only from
  // OpenComplete on.
  mode = Mode::None;
}

void PageManager::OpenComplete() {
  engine::GameObject* root = offset.Get();
  if (!root) {
    mode = Mode::Failure;
    return;
  }
  // The scene's objects go only now that the page has its full size, so they remain visible behind
  // it while it grows.
  ShowIgnored(false);
  root->transform().localScale = {1, 1, 1};
  mode = Mode::Page;
}

void PageManager::UpdatePage(float dt) {
  bool finish = false;
  // A time from the options replaces WaitLimit: 15 closes the page after 15 seconds, while 0 or
  // less falls back to the 10 seconds of WaitLimit.
  if (time > 0) {
    time -= dt;
    finish = time <= 0;
  } else {
    waitTime += dt;
    finish = waitTime >= WaitLimit;
  }
  for (const engine::Touch& touch : engine().input().touches()) {
    // Once finish is set, further touches are skipped, so one frame opens the link at most once
    // and a page whose time has just run out ignores a tap. Where the areas overlap, open wins
    // over close.
    if (finish || touch.phase != engine::TouchPhase::Ended) continue;
    if (open.Contains(touch.position.x, touch.position.y)) {
      // A page without a link to open says so, rather than closing as if it opened one.
      if (!Promotion::OpenLink(send)) shell::PageOpener::SayNoLink();
      finish = true;
    } else if (close.Contains(touch.position.x, touch.position.y)) {
      finish = true;
    }
  }
  if (finish) mode = Mode::Finish;
}

void PageManager::Finish() {
  // Undoes the hiding done by OpenComplete. It also runs for a page that failed before it hid
  // anything.
  ShowIgnored(true);
  gameObject().name = "_DestroyObject";
  gameObject().transform().SetParent(nullptr);
  gameObject().transform().localScale = {0.0001f, 0.0001f, 0.0001f};
  // Destroy must not free this component at once, since mode and sendFinishMessage are still used
  // below.
  engine().Destroy(&gameObject());
  mode = Mode::None;
  for (auto& h : sendFinishMessage)
    if (engine::GameObject* o = h.Get()) o->SendMessage("FinishMorePage");
}

}  // namespace Velmora::SceneScript::More
