/*
 * Builds the advert slots of the run and the title, and drives the referrer and result
 * interstitials. EnsureRunObjects makes the objects that outlive scene loads; code that needs them
 * calls it first and then finds slots by object name through Slot. The referrer flow runs from
 * SetUpReferrerAd to the request in LoadAdReffereType, whose reply reaches ApplyReferrerTypes;
 * that plays the slot and records the outcome in two MainManager flags. The result slot is made by
 * LoadResultAd, so ShowResultAd finds nothing unless that ran earlier.
 */
#include "shop/ads/AdServices.h"

#include "engine/Engine.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"
#include "foundation/ZorvanJsonManager.h"
#include "shell/MainManager.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/AdTriggers.h"
#include "shop/services/InstallReferrer.h"

namespace shop {
namespace {

using Zorvan::AdSetting;
using Zorvan::Android::InstallReferrer;
using Zorvan::Android::Ad::AdController;
using Zorvan::Android::Ad::AdManager;
using Zorvan::Android::Ad::AdType;

// Subscribing and unsubscribing both go by this key, so the two calls must keep using the same
// one.
constexpr const char* kReferrerSubscription = "MainManager::LoadAdReffereType";

engine::Engine* Running() {
  return engine::Engine::CurrentOrNull();
}

// Makes a new object on every call without looking for one of the same name; callers that want a
// single slot check first.
AdController* MakeSlot(engine::Engine& e, const char* name, AdSetting setting, AdType type,
                       engine::Transform* parent = nullptr) {
  engine::GameObject* o = e.CreateObject(name, parent);
  auto* slot = o->AddComponent<AdController>();
  slot->adSetting = setting;
  slot->adType = type;
  return slot;
}

// The receiver's methods are named as plain text, so the compiler won't notice if a method is
// renamed and these strings are not.
AdController::AlertDialog ExitDialog(engine::GameObject* receiver, bool jp, bool referrer) {
  AdController::AlertDialog d;
  d.title = jp ? "確認" : "Check";
  d.message = jp ? "アプリを終了しますか？" : "App Exit?";
  using Button = AdController::AlertDialog::Button;
  // The slot itself answers "Yes" (quit) and the referrer's middle button (its link); "No"
  // only closes the dialog.
  d.positiveButton =
      Button{.text = jp ? "はい" : "Yes", .sceneNode = receiver, .method = "Positive", .value = ""};
  if (referrer)
    d.neutralButton = Button{.text = "", .sceneNode = receiver, .method = "Neutral", .value = ""};
  d.negativeButton =
      Button{.text = jp ? "いいえ" : "No", .sceneNode = {}, .method = "", .value = ""};
  return d;
}

}  // namespace

// Inactive objects are searched too, because a slot can be switched off while it waits, as the
// referrer's exit dialog is. Null means no engine, no such object or no AdController on it.
AdController* AdServices::Slot(const char* name) {
  engine::Engine* e = Running();
  engine::GameObject* o = e ? e->FindIncludingInactive(name) : nullptr;
  return o ? o->GetComponent<AdController>() : nullptr;
}

void AdServices::EnsureRunObjects(engine::Engine& e) {
  // The manager stands for the whole set: once it exists, none of the objects below is checked or
  // made again.
  if (e.FindIncludingInactive(kManagerName)) return;
  engine::GameObject* manager = e.CreateObject(kManagerName);
  e.KeepAcrossLoads(manager);
  // The table request runs on the older request layer. Its host is one per run: a second one
  // would take its whole object (this manager with it) down as a duplicate, so the manager
  // brings one only when the shell has not.
  if (!e.FindObjectOfType<Zorvan::JsonManager>(true)) manager->AddComponent<Zorvan::JsonManager>();
  manager->AddComponent<AdManager>();

  AdController* special =
      MakeSlot(e, kSpecialAdName, AdSetting::ScreenSwitchingInterstitical, AdType::Interstitial);
  e.KeepAcrossLoads(&special->gameObject());

  AdController* referrer =
      MakeSlot(e, kReferrerAdName, AdSetting::ReferrerInterstitical, AdType::Interstitial);
  referrer->load = true;
  referrer->show = true;
  e.KeepAcrossLoads(&referrer->gameObject());

  engine::GameObject* receiver = e.CreateObject(InstallReferrer::kObjectName);
  receiver->AddComponent<InstallReferrer>();
  e.KeepAcrossLoads(receiver);
}

// ---------------------------------------------------------------- special interstitial

void AdServices::FillAdSlots(MainManager& manager) {
  // With no engine running, Slot finds nothing and both fields are set to null.
  if (engine::Engine* e = Running()) EnsureRunObjects(*e);
  manager.specialAd = Slot(kSpecialAdName);
  manager.referrerInterstitial = Slot(kReferrerAdName);
}

bool AdServices::AdTableLoaded() {
  return AdManager::IsLoaded();
}

// ---------------------------------------------------------------- install referrer

void AdServices::SetUpReferrerAd() {
  if (engine::Engine* e = Running()) EnsureRunObjects(*e);
  // A load type of -1 means no type has been reported yet; any other value sends the request now.
  if (InstallReferrer::LoadType() != -1) {
    LoadAdReffereType(InstallReferrer::ReferrerType());
    return;
  }
  InstallReferrer::SaveEvent().Subscribe(kReferrerSubscription, LoadAdReffereType);
}

// The argument is there to fit the subscription and is ignored. The request carries just the
// device id; the type is read from InstallReferrer when the reply is matched.
void AdServices::LoadAdReffereType(int) {
  using namespace Velmora::SceneScript::WebCall::Json;
  auto op =
      JsonManager::Create(URL::LoadAdReferrerType(),
                          [](JsonOperation& o) { ApplyReferrerTypes(o.GetJson<AdReferrerType>()); },
                          nullptr, nullptr, {Post::DeviceID, Global::deviceId});
  if (op) op->Start();
}

void AdServices::ApplyReferrerTypes(const AdReferrerType* reply) {
  // Done ahead of the early returns, so even an empty reply ends the subscription.
  InstallReferrer::SaveEvent().Unsubscribe(kReferrerSubscription);
  InstallReferrer::ResetType();
  if (!reply || !reply->referrerTypeList) return;
  for (const auto& entry : *reply->referrerTypeList) {
    // Absent entries are passed over, and the return below stops at the first match: with type 5
    // and a list of 2, 5, 5, the second entry plays and the third is not reached.
    if (!entry || entry->referrerType != InstallReferrer::ReferrerType()) continue;
    MainManager* m = MainManager::instance();
    shell::AdSlot* slot = m ? m->referrerInterstitial.Get() : nullptr;
    if (!slot) return;
    // Raised before Play, since the callback clears it when nothing was shown; raised afterwards,
    // it would overwrite the answer of a callback that runs at once.
    m->adReferrerFlag = true;
    slot->gameObject().SetActive(true);
    slot->Play([](bool shown) {
      // Looked up again instead of captured, because the manager may be gone by the time the
      // advert reports back.
      MainManager* mm = MainManager::instance();
      if (!mm) return;
      if (shown) {
        mm->backbuttonAdFlag = true;
      } else {
        mm->adReferrerFlag = false;
        mm->backbuttonAdFlag = false;
      }
    });
    return;
  }
}

// ---------------------------------------------------------------- result interstitial

void AdServices::LoadResultAd() {
  engine::Engine* e = Running();
  if (!e) return;
  // This slot is not marked to be kept across loads, so it is looked up at each stage and made
  // again if it is gone.
  AdController* slot = Slot(kResultAdName);
  if (!slot)
    slot = MakeSlot(*e, kResultAdName, AdSetting::ResultInterstitical, AdType::Interstitial);
  slot->Load();
}

void AdServices::ShowResultAd(Done result) {
  AdController* slot = Slot(kResultAdName);
  if (!slot) {
    // A missing slot still answers, with false, so a caller waiting for the callback can go on.
    if (result) result(false);
    return;
  }
  slot->Show(std::move(result));
}

// ---------------------------------------------------------------- title

AdServices::ExitDialogs AdServices::AddTitleExitDialogs(engine::Engine& e,
                                                        engine::Transform* parent) {
  // The exit dialog must open whatever the run has done so far: the manager and its table
  // (the cached or built-in one) are there before the dialog's first load.
  EnsureRunObjects(e);
  ExitDialogs out;
  auto make = [&](const char* name, AdSetting setting, bool referrer) {
    AdController* slot = MakeSlot(e, name, setting, AdType::Dialog, parent);
    engine::GameObject* o = &slot->gameObject();
    // Switched off while its key, flags and dialogs are filled in. Only the plain dialog is
    // switched on below, once complete; the referrer's is handed back inactive.
    o->SetActive(false);
    slot->SetKeyCode(engine::Key::Escape);
    slot->load = true;
    slot->applicationQuit = true;
    // Follows the same flag as the neutral button, so the link setting and the button that uses it
    // come together.
    slot->openUrl = referrer;
    slot->onClick = false;
    slot->alertDialogJapanese = ExitDialog(o, true, referrer);
    slot->alertDialogEnglish = ExitDialog(o, false, referrer);
    return o;
  };
  out.plain = make("Exit Dialog", AdSetting::TitleExitDialog, false);
  out.referrer = make("Referrer Exit Dialog", AdSetting::ReferrerExitDialog, true);
  out.plain->SetActive(true);
  return out;
}

void AdServices::AddTitleAdOpener(engine::Engine& e, engine::Transform* parent) {
  AdController* slot =
      MakeSlot(e, "Title Interstitial", AdSetting::InitInterstitical, AdType::Interstitial, parent);
  slot->load = true;
  slot->show = true;
  slot->onClick = false;
  auto* opener = e.CreateObject("Title Ad Opener", parent)->AddComponent<TitleAdOpner>();
  // The opener does nothing until this is set: its Update returns while it has no slot.
  opener->adController = slot;
}

AdControllTime* AdServices::AddTitleBanner(engine::Engine& e, engine::Transform* parent) {
  AdController* slot = MakeSlot(e, "Title Banner", AdSetting::Mediation, AdType::Banner, parent);
  // Only loading is requested here; the timer added below calls Show once its delay is over.
  slot->load = true;
  slot->onClick = false;
  auto* timer = slot->gameObject().AddComponent<AdControllTime>();
  timer->ad = slot;
  return timer;
}

}  // namespace shop
