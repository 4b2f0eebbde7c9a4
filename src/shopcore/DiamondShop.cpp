/*
 * Turns the server's configuration rows into the static switches and lays out the shop window by
 * them. LoadProductInfo sends the request, and a readable reply passes through ApplyProductInfo,
 * which resets with InitFlag, hands each row to ApplyRow and then raises ConfigVersion. Values
 * that InitFlag leaves out, such as SaleFlag and StageRewardStart, keep their last setting when a
 * reply has no row for them. The window reads the switches in Start, so it shows what had been
 * applied by then.
 */
#include "shopcore/DiamondShop.h"

#include <charconv>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "foundation/Global.h"
#include "foundation/WebCallJsonManager.h"
#include "foundation/WebCallPost.h"
#include "foundation/WebCallUrl.h"

namespace {

using Velmora::SceneScript::WebCall::Json::JsonManager;
using Velmora::SceneScript::WebCall::Json::JsonOperation;
using Velmora::SceneScript::WebCall::Json::URL;
namespace Post = Velmora::SceneScript::WebCall::Json::Post;

// Null while no engine exists; the readers below then answer their defaults and the writers do
// nothing.
engine::Preferences* Prefs() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? &e->preferences() : nullptr;
}

// The whole text must be one number that fits an int: "12" gives 12, while "12a", " 12", "+12" and
// an empty text give none.
std::optional<int> ParseDecimal(const std::string& text) {
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

void ApplyRow(const DiamondShop::ProductInfo::ProductData& row) {
  using D = DiamondShop;
  // For some ids the row's mere presence switches a feature on (102 to 106, 110); others read
  // volume as a number or as zero against nonzero. Ids without a case are ignored.
  switch (row.id) {
    case 101:
      D::RewardDispFlag = true;
      D::RewardTopFlag = row.volume != 0;
      break;
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
      // Ids 102 to 106 map to indexes 0 to 4 in TapjoyPlace order, so 105 turns on index 3,
      // FurnitureShop. A new place needs both a case here and a longer list.
      D::TapjoyAndCARewardList[static_cast<size_t>(row.id - 102)].show = true;
      break;
    case 108:
      D::SetAdDispStage(row.volume);
      break;
    case 109:
      D::SaleFlag = row.volume != 0;
      break;
    case 110:
      D::EventButtonActive = true;
      break;
    case 112:
      D::DifficultStageButtonActive = true;
      D::DifficultStageFree = row.volume != 0;
      break;
    case 113:
      D::IconFooterparsent = row.volume;
      // Here and in rows 118 and 123, priceJp carries a second setting, not a price.
      D::IconFooterNum = row.priceJp;
      break;
    case 114:
      D::rouletteTwitterFlag = row.volume != 0;
      break;
    case 118:
      // The range check keeps the cast within None to AnyTime; any other volume leaves the policy
      // at the None that InitFlag set before.
      if (row.volume >= 0 && row.volume <= 3)
        D::videoAdType = static_cast<D::VideoAdType>(row.volume);
      if (row.priceJp >= 1) D::VideoAdDailyDispNum = row.priceJp;
      // Videos per heart: none or fewer would grant a heart every frame; such a value is 5.
      if (auto hearts = ParseDecimal(row.descriptionJp))
        D::VideoAdHeartMaxNum = *hearts > 0 ? *hearts : 5;
      break;
    case 123:
      D::StageRewardStart = row.volume;
      D::StageRewardParcent = row.priceJp;
      break;
    default:
      break;
  }
}

}  // namespace

int DiamondShop::AdDispStage() {
  auto* prefs = Prefs();
  return prefs ? prefs->GetInt(AdDispStageKey, AdDispStageDefault) : AdDispStageDefault;
}

void DiamondShop::SetAdDispStage(int value) {
  if (auto* prefs = Prefs()) prefs->SetInt(AdDispStageKey, value);
}

bool DiamondShop::VideoAdStart() {
  auto* prefs = Prefs();
  return !prefs || prefs->GetInt(VideoAdStartKey, 0) == 0;
}

void DiamondShop::SetVideoAdStart(bool on) {
  if (auto* prefs = Prefs()) prefs->SetInt(VideoAdStartKey, on ? 0 : 1);
}

// With five or more chancePoint, or without a player record, the button is off whatever the
// policy.
bool DiamondShop::VideoAdActive() {
  auto* save = SaveData::instance;
  if (!save || save->data.chancePoint >= 5) return false;
  switch (videoAdType) {
    case VideoAdType::AnyTime:
      return true;
    case VideoAdType::Daily:
      return save->data.videoAdDaily < VideoAdDailyDispNum;
    case VideoAdType::Start:
      return VideoAdStart();
    default:
      return false;
  }
}

// Only false has an effect. With a daily limit of 1, the first use raises videoAdDaily from 0 to 1
// and VideoAdActive then answers false. Under AnyTime nothing is recorded, so the offer stays.
void DiamondShop::SetVideoAdActive(bool value) {
  if (value) return;
  if (videoAdType == VideoAdType::Daily) {
    auto* save = SaveData::instance;
    if (save && save->data.videoAdDaily < VideoAdDailyDispNum) {
      ++save->data.videoAdDaily;
      save->Save();
    }
  } else if (videoAdType == VideoAdType::Start && VideoAdStart()) {
    SetVideoAdStart(false);
  }
}

void DiamondShop::InitTapjoyAndCAReward() {
  for (size_t i = 0; i < TapjoyAndCARewardList.size(); ++i)
    TapjoyAndCARewardList[i] = {false, 0, static_cast<TapjoyPlace>(i)};
}

void DiamondShop::InitFlag() {
  RewardDispFlag = false;
  RewardTopFlag = false;
  InitTapjoyAndCAReward();
  EventButtonActive = false;
  DifficultStageButtonActive = false;
  DifficultStageFree = false;
  videoAdType = VideoAdType::None;
  VideoAdDailyDispNum = 1;
  VideoAdHeartMaxNum = 5;
}

void DiamondShop::LoadProductInfo() {
  // Only the first call of a run resets; later calls keep the current switches until a reply has
  // been read.
  if (firstLoad) {
    InitFlag();
    // Under the Start policy the video life button is offered again in every new run.
    SetVideoAdStart(true);
    firstLoad = false;
  }
  auto op =
      JsonManager::Create(URL::Main() + "/user/loadProductInfo", SuccessLoadProductInfo,
                          FailureLoadProductInfo, nullptr, {Post::DeviceID, Global::deviceId});
  if (op) op->Start();
}

void DiamondShop::SuccessLoadProductInfo(JsonOperation& op) {
  // A reply that is not the record keeps the switches as they are, like a failed request:
  // clearing them would switch features off on a server hiccup.
  auto* info = op.GetJson<ProductInfo>();
  if (!info) {
    Debug::LogWarning("the shop configuration reply was not readable; the switches stay");
    return;
  }
  ApplyProductInfo(*info);
}

void DiamondShop::FailureLoadProductInfo(JsonOperation&) {}

void DiamondShop::ApplyProductInfo(const ProductInfo& info) {
  // The reset comes first so that a switch whose row is gone from the new reply goes off. If an id
  // appears twice, the later row wins.
  InitFlag();
  for (const auto& row : info.othersList)
    if (row) ApplyRow(*row);
  // Raised last, so whoever sees a new version finds all the rows applied.
  ++ConfigVersion;
}

std::optional<bool> DiamondShop::Switch(const std::string& name) {
  if (name == "SaleFlag") return SaleFlag;
  if (name == "EventButtonActive") return EventButtonActive;
  if (name == "DifficultStageButtonActive") return DifficultStageButtonActive;
  if (name == "DifficultStageFree") return DifficultStageFree;
  if (name == "TapjoyFurnitureShop")
    return TapjoyAndCARewardList[static_cast<size_t>(TapjoyPlace::FurnitureShop)].show;
  if (name == "TapjoyNormalShop")
    return TapjoyAndCARewardList[static_cast<size_t>(TapjoyPlace::NormalShop)].show;
  return std::nullopt;
}

// Goes further than InitFlag, covering the values it leaves alone, but does not touch the two
// stored preferences. With firstLoad set, the next LoadProductInfo sets the video Start flag
// again.
void DiamondShop::ResetState() {
  InitFlag();
  SaleFlag = false;
  IconFooterparsent = 0;
  IconFooterNum = 0;
  rouletteTwitterFlag = false;
  StageRewardStart = NoStageReward;
  StageRewardParcent = 0;
  firstLoad = true;
  ConfigVersion = 0;
}

void DiamondShop::BindMethods(engine::MethodTable&) {}

void DiamondShop::Start() {
  engine::GameObject* reward = rewardObject.Get();
  if (reward) reward->SetActive(RewardDispFlag);
  if (engine::GameObject* offer = tapJoyObject.Get())
    offer->SetActive(TapjoyAndCARewardList[static_cast<size_t>(TapjoyPlace::DiamondShop)].show);
  // Without a visible reward row the other rows keep the positions they were given in the window.
  if (!reward || !RewardDispFlag) return;
  // With the reward first, every other row moves down one place; otherwise it goes last.
  float top = reward->transform().localPosition.y;
  // Counts only live rows, so a dead handle leaves no gap. With top at 200 and two rows, reward
  // first gives reward 200, rows 110 and 20; reward last gives rows 200 and 110, reward 20.
  size_t shown = 0;
  for (auto& h : rows) {
    engine::GameObject* row = h.Get();
    if (!row) continue;
    // Read before the row is moved, since the next lines overwrite it. With no live rows, top
    // stays the reward's own height.
    if (shown == 0) top = row->transform().localPosition.y;
    float place = static_cast<float>(shown + (RewardTopFlag ? 1 : 0));
    row->transform().localPosition.y = top + DistanceY * place;
    ++shown;
  }
  float place = RewardTopFlag ? 0.0f : static_cast<float>(shown);
  reward->transform().localPosition.y = top + DistanceY * place;
}
