#include "stage/StageServices.h"

#include "data/FormPoster.h"
#include "data/NeighbourState.h"
#include "data/RequestLayerPoster.h"
#include "data/SaveData.h"
#include "data/WorldManager.h"
#include "engine/GameObject.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "shell/Header.h"
#include "shell/MainManager.h"
#include "shell/SceneManager2.h"
#include "shell/ShellServices.h"

namespace stage {

namespace {
FormPoster*& Poster() {
  static FormPoster* poster = nullptr;
  return poster;
}

struct ItemRow {
  ItemType type;
  int price, count, category;
};
// Price in diamonds, count granted, reward category.
constexpr ItemRow kItems[] = {
    {ItemType::ContinueTicket, 10, 1, 3}, {ItemType::LifeUp, 10, 5, 1},
    {ItemType::StarBubble, 10, 3, 11},    {ItemType::Reflection, 10, 3, 12},
    {ItemType::ReflectionOne, 3, 1, 12},
};
const ItemRow* Find(ItemType t) {
  for (const auto& r : kItems) {
    if (r.type == t) return &r;
  }
  return nullptr;
}
int* Counter(SaveData::Data& d, int category) {
  switch (category) {
    case 1: return &d.chancePoint;
    case 3: return &d.continuePoint;
    case 11: return &d.starBubblePoint;
    case 12: return &d.reflectionPoint;
    default: return nullptr;
  }
}
}  // namespace

void StageShell::LoadScene(const std::string& name) {
  if (SceneManager2* m = SceneManager2::instance()) {
    m->Load(name);
  } else {
    ShellHooks::LoadScene(name);
  }
}

bool StageShell::CatFlag() {
  MainManager* m = MainManager::instance();
  return m ? m->catFlag : true;
}

bool StageShell::IsJapanese(bool button) {
  return isJapanese ? isJapanese(button) : MainManager::GetLanguageIsJapanese(button);
}

void StageShell::PlaySound(SoundType s) {
  if (playSound) {
    playSound(s);
  } else if (MainManager* m = MainManager::instance()) {
    m->PlaySound(static_cast<MainManager::SoundType>(s));
  }
}

void StageShell::SetBgm(int bgm) {
  if (setBgm) {
    setBgm(bgm);
  } else if (MainManager* m = MainManager::instance()) {
    m->SetBGM(static_cast<MainManager::BgmType>(bgm));
  }
}

void StageShell::OpenInformationDialog(int dispType) {
  if (openInformationDialog) {
    openInformationDialog(dispType);
  } else {
    shell::ShellServices::Current().OpenInformationDialog(dispType);
  }
}

void StageShell::AllSpriteTranslationInit() {
  if (allSpriteTranslationInit) {
    allSpriteTranslationInit();
  } else if (MainManager* m = MainManager::instance()) {
    m->AllSpriteTranslationInit();
  }
}

void StageShell::AnalyticsEvent(const std::string& category, const std::string& action,
                                const std::string& label) {
  if (analyticsEvent) {
    analyticsEvent(category, action, label);
  } else {
    shell::ShellServices::Current().SendEvent(category, action, label);
  }
}

void StageShell::ShowAd(std::function<void(bool)> done) {
  if (!done) return;
  if (!showAd) {
    done(false);
    return;
  }
  // The advert must answer once; a second answer is dropped.
  auto once = std::make_shared<bool>(false);
  showAd([once, done](bool shown) {
    if (*once) return;
    *once = true;
    done(shown);
  });
}

void StageShell::Reset() {
  isJapanese = nullptr;
  playSound = nullptr;
  setBgm = nullptr;
  openInformationDialog = nullptr;
  allSpriteTranslationInit = nullptr;
  tutorialInit = nullptr;
  screenView = nullptr;
  analyticsEvent = nullptr;
  showAd = nullptr;
  unlockCat = nullptr;
  ShopItems::getItem = nullptr;
  ShopSwitches::AdDispStage = 99999;
  ShopSwitches::DifficultStageFree = false;
  ShopSwitches::IconFooterparsent = ShopSwitches::IconFooterNum = 0;
  ShopSwitches::StageRewardStart = 99999;
  ShopSwitches::StageRewardParcent = 0;
  MapFlags::ReadyWindowStartOpen = false;
  Header::EventWindowStartOpen = false;
  MapFlags::nextStageMotionRequests = 0;
}

// ---- popups

static MessageWindow* PopupOf(const engine::Handle<engine::GameObject>& o) {
  engine::GameObject* g = o.Get();
  return g ? g->GetComponent<MessageWindow>() : nullptr;
}
void OpenPopup(const engine::Handle<engine::GameObject>& o) {
  if (auto* p = PopupOf(o)) p->Open();
}
void ClosePopup(const engine::Handle<engine::GameObject>& o) {
  if (auto* p = PopupOf(o)) p->Close();
}
bool PopupOpen(const engine::Handle<engine::GameObject>& o) {
  auto* p = PopupOf(o);
  return p && p->openFlag();
}
void SetPopupText(const engine::Handle<engine::GameObject>& o, const std::string& text) {
  if (auto* p = PopupOf(o)) p->setText(text);
}

// ---- records

void StageRecords::UsePoster(FormPoster* poster) {
  Poster() = poster;
}

void StageRecords::Post(const std::string& operation, const std::vector<std::string>& fields) {
  FormPoster* p = Poster() ? Poster() : &RequestLayerPoster::Shared();
  if (!p->PostForm(operation, fields, nullptr, nullptr))
    Debug::LogWarning("the record " + operation + " could not be sent");
}

// ---- shop

int ShopItems::GetPriceButton(ItemType type) {
  const ItemRow* r = Find(type);
  return r ? r->price : 0;
}

bool ShopItems::BuySccessItem(ItemType type, bool save) {
  SaveData* s = SaveData::instance;
  const ItemRow* r = Find(type);
  if (!s || !r) return false;
  int* counter = Counter(s->data, r->category);
  if (!counter) return false;
  int before = *counter;
  *counter += r->count;
  SendUserItemsData(r->category, 1, WorldManager::GetStageNumberAsServer(), r->count, before,
                    *counter, r->price, s->data.diamondPoint + r->price, s->data.diamondPoint);
  if (save) s->Save();
  return true;
}

void ShopItems::SendUserItemsData(int itemCategory, int itemId, int stageNumber, int itemNum,
                                  int itemBefore, int itemAfter, int diamondValue,
                                  int diamondBefore, int diamondAfter) {
  auto s = [](int v) { return std::to_string(v); };
  StageRecords::Post("/history/insertUserItems",
                     {"device_id", Global::deviceId, "item_category", s(itemCategory), "item_id",
                      s(itemId), "coin_type", s(stageNumber), "coin_usage", s(diamondValue),
                      "coin_before", s(diamondBefore), "coin_after", s(diamondAfter),
                      "user_state01", s(itemNum), "user_state02", s(itemBefore), "user_state03",
                      s(itemAfter), "app_ver", "1"});
}

int ShopItems::GetItem(int category, int itemId, int itemNum, int scale, bool reload) {
  if (getItem) return getItem(category, itemId, itemNum, scale, reload);
  SaveData* s = SaveData::instance;
  if (!s) return 0;
  int* counter = nullptr;
  switch (category) {
    case 3: counter = &s->data.continuePoint; break;
    case 11: counter = &s->data.starBubblePoint; break;
    case 12: counter = &s->data.reflectionPoint; break;
    case 14: counter = &s->data.bombBubblePoint; break;
    case 15: counter = &s->data.allColorBubblePoint; break;
    case 16: counter = &s->data.sameColorBubblePoint; break;
    case 21: counter = &s->data.diamondPoint; break;
    default: break;
  }
  if (!counter) {
    Debug::LogWarning("no grant for reward category " + std::to_string(category) + " yet");
    return 0;
  }
  *counter += itemNum;
  s->Save();
  return *counter;
}

std::string ShopItems::SetSpriteName(int category, int) {
  switch (category) {
    case 3: return "continue";
    case 11: return "block_26_1";
    case 12: return "reflect";
    case 14: return "block_18_1";
    case 15: return "block_19_1";
    case 16: return "block_22_1";
    case 21: return "diamond";
    default: return "";
  }
}

}  // namespace stage
