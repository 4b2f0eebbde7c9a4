/*
 * Runs one advert slot through judging, loading, showing and closing, and reports each stage
 * through callbacks. Load asks AdManager which company serves the slot, OnJudged makes that
 * company's plug-in object and LoadObject starts it; the On... methods then take the answers and
 * raise the matching events. ShowEvent and finally_ are emptied before they are called, so each
 * answers once per setting, while LoadEvent and CloseEvent stay for later reloads. WatchKey
 * carries out work put off by an activation and ends a show that takes too long. Callbacks that
 * may come late hold a handle, so a slot that is gone is skipped.
 */
#include "shop/ads/AdController.h"

#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "foundation/Utility.h"
#include "shell/ExternalUrl.h"
#include "shell/MainManager.h"
#include "shop/ads/AdManager.h"

namespace Zorvan::Android::Ad {
namespace {

// The one flag shared by the guards of one play: the overall outcome is told once.
struct PlayGuard {
  bool reported = false;
};

// Joins two callbacks, either of which may be empty. The caller's own goes first, so it hears of
// its stage before the guard reports the overall outcome.
AdController::Result Then(AdController::Result first, AdController::Result second) {
  return [first = std::move(first), second = std::move(second)](bool r) {
    if (first) first(r);
    if (second) second(r);
  };
}

}  // namespace

void AdController::BindMethods(engine::MethodTable& t) {
  AndroidButton::BindMethods(t);
  t.Bind("OnClick", &AdController::OnClick);
  t.Bind("Positive", &AdController::Positive);
  t.Bind("Neutral", &AdController::Neutral);
  // Play, Load, Show and Close are overloaded; the casts pick the forms without arguments.
  t.Bind("Play", static_cast<void (AdController::*)()>(&AdController::Play));
  t.Bind("Load", static_cast<void (AdController::*)()>(&AdController::Load));
  t.Bind("Show", static_cast<void (AdController::*)()>(&AdController::Show));
  t.Bind("Close", static_cast<void (AdController::*)()>(&AdController::Close));
}

double AdController::Now() const {
  return engine().time().realtimeSinceStartup();
}

// ---------------------------------------------------------------- play

void AdController::Play() {
  Play(Result{});
}

void AdController::Play(Result finally) {
  Play(load, show, {}, {}, {}, {}, std::move(finally));
}

void AdController::Play(Result j, Result l, Result s, Result c) {
  Play(load, show, std::move(j), std::move(l), std::move(s), std::move(c), {});
}

void AdController::Play(bool load_, bool show_, Result j, Result l, Result s, Result c) {
  Play(load_, show_, std::move(j), std::move(l), std::move(s), std::move(c), {});
}

// The other Play overloads end here. The flags are stored in the slot because OnLoadSuccess,
// LoadObject and OnEnable read them later, long after this call has returned. A `finally` still
// waiting from an earlier play is replaced without being called.
void AdController::Play(bool load_, bool show_, Result j, Result l, Result s, Result c,
                        Result finally) {
  AdManager::RegisterAdController(this);
  finally_ = std::move(finally);
  load = load_;
  show = show_;
  // Cleared before the activation below, so OnEnable cannot schedule a show of the previous
  // advert.
  IsLoaded = false;
  if (!gameObject().activeSelf()) {
    // The activation would schedule a load of its own; this play loads once, below.
    playing_ = load;
    gameObject().SetActive(true);
    playing_ = false;
  }
  auto guard = std::make_shared<PlayGuard>();
  engine::Handle<AdController> self(this);
  // Serves judging and loading, where only a failure settles the play. A load answering false ends
  // it with false; one answering true leaves the outcome to guardB.
  Result guardA = [guard, self](bool r) {
    AdController* slot = self.Get();
    if (!slot || guard->reported || r || !slot->finally_) return;
    guard->reported = true;
    slot->Finally(false);
  };
  // Serves showing and closing, where either answer settles the play. The first one to arrive sets
  // `reported`, and later ones are ignored.
  Result guardB = [guard, self](bool r) {
    AdController* slot = self.Get();
    if (!slot || guard->reported || !slot->finally_) return;
    guard->reported = true;
    slot->Finally(r);
  };
  JudgeEvent = Then(std::move(j), guardA);
  LoadEvent = Then(std::move(l), guardA);
  ShowEvent = Then(std::move(s), guardB);
  CloseEvent = Then(std::move(c), guardB);
  if (load) Load();
}

// The callback is moved out before the call, so it may start another Play whose own `finally` is
// not wiped on return.
void AdController::Finally(bool result) {
  if (!finally_) return;
  Result call = std::move(finally_);
  finally_ = nullptr;
  call(result);
}

// Success, failure and the time limit all end here, and the first one takes the callback. A
// success that arrives after the limit finds ShowEvent empty and does nothing.
void AdController::LastShowEvent(bool result) {
  if (!ShowEvent) return;
  Result call = std::move(ShowEvent);
  ShowEvent = nullptr;
  call(result);
}

// ---------------------------------------------------------------- load

void AdController::DropObject() {
  // The member is emptied before Close is called, so an answer given during the call finds no
  // current object and a load started from it is not undone. The local pointer keeps the object
  // alive until Close returns.
  if (!adPluginObject) return;
  std::shared_ptr<AdPluginObject> object = std::move(adPluginObject);
  adPluginObject.reset();
  IsLoaded = false;
  object->Close();
}

// Starts over with the callback and settings already stored. The same step runs at once if
// AdManager is loaded, or else is handed to it to run later; the step ignores its table argument,
// so null will do here.
void AdController::Load() {
  DropObject();
  engine::Handle<AdController> self(this);
  auto step = [self](std::shared_ptr<AdTable>) {
    if (AdController* slot = self.Get()) slot->Load(slot->LoadEvent);
  };
  if (AdManager::IsLoaded()) {
    step(nullptr);
  } else {
    AdManager::AddStartExecute(engine::Handle<engine::Object>(this), step);
  }
}

void AdController::Load(Result result) {
  Load(std::move(result), loadProgress, loadTimeOut, CountryDialog());
}

void AdController::Load(Result result, bool progress, float timeOut) {
  Load(std::move(result), progress, timeOut, CountryDialog());
}

// Stores its arguments in the slot, where a later Load() finds them again. The dialog goes to the
// place of the current language; the shorter overloads pass in the one already there, which leaves
// it unchanged.
void AdController::Load(Result result, bool progress, float timeOut,
                        std::optional<AlertDialog> alertDialog) {
  LoadEvent = std::move(result);
  loadProgress = progress;
  loadTimeOut = timeOut;
  CountryDialog() = std::move(alertDialog);
  AdManager::RegisterAdController(this);
  IsLoaded = false;
  engine::Handle<AdController> self(this);
  AdManager::Judge(adSetting, [self](int company, const AdTable::Status* row) {
    if (AdController* slot = self.Get()) slot->OnJudged(company, row);
  });
}

std::shared_ptr<AdPluginObject> AdController::Make(Company company) {
  engine::Handle<AdController> self(this);
  // A failure told by the plug-in object ends the play directly. finally_ is empty afterwards, so
  // the guards have nothing left to call.
  auto failure = [self](bool r) {
    if (AdController* slot = self.Get()) slot->Finally(r);
  };
  return std::shared_ptr<AdPluginObject>(MakeAdPluginObject(company, adType, failure));
}

// `n` counts companies from 1, and 0 means that none was chosen. adCompany and the tables below
// count from 0: n = 2 stores 1 and picks the second entry.
void AdController::OnJudged(int n, const AdTable::Status* row) {
  adCompany = n - 1;
  if (JudgeEvent) JudgeEvent(n >= 1);
  if (n == 0 && LoadEvent) LoadEvent(false);
  auto fail = [this] { OnLoadFailure(); };
  switch (adType) {
    case AdType::Icon: {
      static const Company kIcon[] = {Company::Nend, Company::Aster, Company::GameFeat,
                                      Company::DirectTap};
      // The range test protects the table index, so it has to change along with the number of
      // entries.
      if (n < 1 || n > 4) return fail();
      adPluginObject = Make(kIcon[n - 1]);
      break;
    }
    case AdType::Banner: {
      static const Company kBanner[] = {Company::Mediation, Company::Nend, Company::InMobi};
      if (n < 1 || n > 3) return fail();
      adPluginObject = Make(kBanner[n - 1]);
      // A second owner of the banner, which DropObject does not clear, so ForceBannerClose can
      // still reach it.
      adPluginObjectBanner = adPluginObject;
      break;
    }
    case AdType::Rectangle:
      break;  // no company makes rectangles; a current object is loaded again
    case AdType::Interstitial: {
      static const Company kInterstitial[] = {Company::AdMob, Company::GameFeat, Company::Nend,
                                              Company::Velmora};
      // This company has no loading step, so the slot gives the load answers itself. Show is
      // called here because OnLoadSuccess leaves interstitials out.
      if (n == 5) {
        adPluginObject = Make(Company::AppliPromotion);
        OnLoadStart();
        OnLoadSuccess();
        if (show) Show();
        return;
      }
      if (n < 1 || n > 4) return fail();
      adPluginObject = Make(kInterstitial[n - 1]);
      // Only this kind of object takes a page address. A missing row gives it an empty one.
      if (auto* inHouse = dynamic_cast<VelmoraAdObject*>(adPluginObject.get()))
        inHouse->Url = row ? row->string01 : std::string();
      break;
    }
    case AdType::Dialog: {
      // A dialog has a default company, used when there is no connection or when n is neither 1
      // nor 2, so no number leads to the failure branch.
      Company c = Company::Velmora;
      if (AdManager::IsConnect() && n == 1) c = Company::AdMob;
      if (AdManager::IsConnect() && n == 2) c = Company::Nend;
      adPluginObject = Make(c);
      break;
    }
  }
  LoadObject(adPluginObject.get());
}

void AdController::LoadObject(AdPluginObject* object) {
  if (!object) return;
  std::string manager = AdManager::SceneNodeName();
  switch (adType) {
    case AdType::Icon:
      object->LoadIcon(manager, AdSquare());
      break;
    case AdType::Banner:
      object->LoadBanner(manager, AdSquare());
      break;
    case AdType::Rectangle:
      object->LoadRectangle(manager, AdSquare());
      break;
    case AdType::Interstitial:
      // The progress display for showing is requested only if the advert is to be shown straight
      // after loading.
      object->LoadInterstitial(manager, show && showProgress, loadProgress, loadLimit, loadTimeOut);
      break;
    case AdType::Dialog:
      object->LoadDialog(manager);
      break;
  }
}

// Takes the target's position as the centre and its scale as the size, and projects the top left
// and bottom right corners. Screen points count up from the bottom while the result counts down
// from the top: at height 800, corners at y = 700 and 600 become 100 and 200. Without a target or
// camera the square is a default one.
Square AdController::AdSquare() const {
  engine::GameObject* t = target.Get();
  engine::Camera* cam = camera.Get();
  if (!t || !cam) return {};
  engine::Vector3 p = t->transform().position();
  engine::Vector3 s = t->transform().lossyScale();
  engine::Vector3 c1{p.x - s.x / 2, p.y + s.y / 2, p.z};
  engine::Vector3 c2{p.x + s.x / 2, p.y - s.y / 2, p.z};
  engine::Vector3 a = cam->WorldToScreenPoint(c1);
  engine::Vector3 b = cam->WorldToScreenPoint(c2);
  float h = static_cast<float>(engine().screen().height);
  return {static_cast<int>(a.x), static_cast<int>(h - a.y), static_cast<int>(b.x),
          static_cast<int>(h - b.y)};
}

// ---------------------------------------------------------------- show and close

void AdController::Show() {
  Show(Result{}, showProgress, showLimit, showTimeOut,
       CountryDialog() ? &*CountryDialog() : nullptr);
}

void AdController::Show(Result result) {
  Show(std::move(result), showProgress, showLimit, showTimeOut,
       CountryDialog() ? &*CountryDialog() : nullptr);
}

void AdController::Show(Result result, bool progress, float limit, float timeOut) {
  Show(std::move(result), progress, limit, timeOut, CountryDialog() ? &*CountryDialog() : nullptr);
}

void AdController::ShowDialog(const AlertDialog& alertDialog) {
  // The full Show may write new button texts into the dialog, so it works on a copy and the
  // caller's stays as it was.
  AlertDialog copy = alertDialog;
  Show(Result{}, showProgress, showLimit, showTimeOut, &copy);
}

void AdController::Show(Result result, bool progress, float limit, float timeOut,
                        AlertDialog* alertDialog) {
  ShowEvent = std::move(result);
  // The limit is set anew for each show; WatchKey compares it with the clock.
  showTimeLimit = Now() + timeOut;
  if (!adPluginObject) return LastShowEvent(false);
  showLimit = limit;
  showTimeOut = timeOut;
  showProgress = progress;
  AdManager::RegisterAdController(this);
  // Holds the object for the whole call, since an answer given during it can lead to DropObject
  // through a close and a reload.
  std::shared_ptr<AdPluginObject> object = adPluginObject;
  switch (adType) {
    case AdType::Icon:
      return object->ShowIcon();
    case AdType::Banner:
      return object->ShowBanner();
    case AdType::Rectangle:
      return object->ShowRectangle();
    case AdType::Interstitial:
      // As in loading, the slot gives the answers for this company itself, the show before the
      // close.
      if (object->company() == Company::AppliPromotion) {
        object->ShowInterstitial();
        OnShowSuccess();
        OnCloseStart();
        OnCloseSuccess();
        return;
      }
      return object->ShowInterstitial(progress, limit, timeOut);
    case AdType::Dialog:
      if (!alertDialog) return;
      // Texts from the advert's row are used only if the dialog has a neutral button. That button
      // takes its text even when empty, while the other two keep their own if the row has none.
      if (const AdTable::Status* r = Status(); r && alertDialog->neutralButton) {
        alertDialog->neutralButton->text = r->string02;
        if (alertDialog->positiveButton && !r->string03.empty())
          alertDialog->positiveButton->text = r->string03;
        if (alertDialog->negativeButton && !r->string04.empty())
          alertDialog->negativeButton->text = r->string04;
      }
      return object->ShowDialog(*alertDialog);
  }
  // Every case above returns, so only a type outside them gets here, and it counts as a failed
  // show.
  LastShowEvent(false);
}

void AdController::Close() {
  DropObject();
}

void AdController::Close(Result result) {
  CloseEvent = std::move(result);
  Close();
}

// Closes the banner even after the slot has dropped it as its current object. The pointer is kept.
void AdController::ForceBannerClose() {
  if (adPluginObjectBanner) adPluginObjectBanner->Close();
}

// ---------------------------------------------------------------- frame, keys and activation

void AdController::Execute() {
  if (adType == AdType::Dialog) Show();
}

void AdController::WatchKey() {
  AndroidButton::WatchKey();
  // The action is taken out before it runs, so it may schedule another one for the next call. The
  // time limit waits until then too.
  if (lateTick) {
    std::function<void()> tick = std::move(lateTick);
    lateTick = nullptr;
    tick();
    return;
  }
  if (showTimeLimit <= Now()) {
    // Infinity means that no limit is running. It is set before the callback, so a show started
    // from there keeps its own limit.
    showTimeLimit = std::numeric_limits<double>::infinity();
    LastShowEvent(false);
  }
}

// Only schedules the work, which the next WatchKey does outside the activation. A loaded advert is
// shown and an unloaded one is loaded, each only if its flag allows it.
void AdController::OnEnable() {
  if (!onActivation || playing_) return;
  engine::Handle<AdController> self(this);
  if (IsLoaded && show) {
    lateTick = [self] {
      if (AdController* s = self.Get()) s->Show();
    };
  } else if (!IsLoaded && load) {
    lateTick = [self] {
      if (AdController* s = self.Get()) s->Load();
    };
  }
}

void AdController::OnDisable() {
  if (onDeactivation) DropObject();
}

void AdController::OnClick() {
  if (onClick) Play();
}

void AdController::Positive(const std::string&) {
  if (!applicationQuit) return;
  // The game's own way of quitting is preferred; the engine is asked directly only when there is
  // no MainManager.
  if (MainManager* m = MainManager::instance()) {
    m->ApplicationQuit();
  } else {
    engine().Quit();
  }
}

// The address comes from the advert's row. One that is empty, or does not begin with the https
// scheme in lower case, opens nothing.
void AdController::Neutral(const std::string&) {
  if (!openUrl) return;
  const AdTable::Status* r = Status();
  if (!r || r->string01.empty()) return;
  // Adverts open secure pages only.
  if (r->string01.rfind("https://", 0) != 0) return;
  shell::ExternalUrl::Open(r->string01);
}

// ---------------------------------------------------------------- plug-in answers

void AdController::OnLoadStart() {
  Log("OnLoadStart");
}

void AdController::OnLoadSuccess() {
  // Set before LoadEvent, so its callback already sees the slot as loaded.
  IsLoaded = true;
  Log("OnLoadSuccess");
  if (LoadEvent) LoadEvent(true);
  // Interstitials are left out because the plug-in shows them itself when loaded with the show
  // flag, and a second Show would repeat that.
  if (show && adType != AdType::Interstitial) Show();
}

// The object is let go without Close. LoadEvent stays set, so a later load reports through it
// again.
void AdController::OnLoadFailure() {
  adPluginObject.reset();
  Log("OnLoadFailure");
  if (LoadEvent) LoadEvent(false);
}

void AdController::OnShowStart() {
  Log("OnShowStart");
  // An interstitial loaded with the show flag is shown by the plug-in itself; its outcome is
  // waited for from here.
  if (ShowEvent && showTimeLimit == std::numeric_limits<double>::infinity())
    showTimeLimit = Now() + showTimeOut;
}

void AdController::OnShowSuccess() {
  Log("OnShowSuccess");
  LastShowEvent(true);
}

void AdController::OnShowFailure() {
  Log("OnShowFailure");
  LastShowEvent(false);
}

void AdController::OnCloseStart() {
  Log("OnCloseStart");
}

void AdController::OnCloseSuccess() {
  Log("OnCloseSuccess");
  if (CloseEvent) CloseEvent(true);
  // CloseEvent is told before the reload, which drops the closed object and fetches the next
  // advert with the stored settings.
  if (showLaterLoad) Load();
}

void AdController::OnCloseFailure() {
  Log("OnCloseFailure");
  if (CloseEvent) CloseEvent(false);
  if (showLaterLoad) Load();
}

void AdController::OnClickAd() {
  Log("OnClickAd");
}
void AdController::OnLeaveApplication() {
  Log("OnLeaveApplication");
}
void AdController::OnReturnFromAd() {
  Log("OnReturnFromAd");
}

// ---------------------------------------------------------------- properties

std::string AdController::AdId() const {
  return adPluginObject ? adPluginObject->Id() : std::string();
}

// May be null, which is why the callers test the row before reading it.
const AdTable::Status* AdController::Status() const {
  return AdManager::RowFor(static_cast<int>(adSetting));
}

Company AdController::SelectedCompany() const {
  return adPluginObject ? adPluginObject->company() : Company::None;
}

// Returns a reference, so Load can assign through it. The language is asked on each call, so after
// a change of language the other dialog is used.
std::optional<AdController::AlertDialog>& AdController::CountryDialog() {
  return Utility::Japanese() ? alertDialogJapanese : alertDialogEnglish;
}

void AdController::Log(const std::string& text) {
  std::string line = AdTypeName(adType);
  if (adType == AdType::Dialog) {
    // Matches the choice in OnJudged: without a connection a dialog comes from the default
    // company, whatever number was judged.
    if (!AdManager::IsConnect()) {
      line += " : Velmora";
    } else if (const char* name = CompanyName(adType, adCompany)) {
      line += std::string(" : ") + name;
    }
  } else if (const char* name = CompanyName(adType, adCompany)) {
    line += std::string(" : ") + name;
  }
  line += " : " + text;
  lastLog_ = line;
  Debug::Log(line);
}

}  // namespace Zorvan::Android::Ad
