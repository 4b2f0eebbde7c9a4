#include "events/RouletteManager.h"

#include <algorithm>
#include <cmath>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shell/UiBuilder.h"
#include "shopcore/BuyDiamondWindow.h"
#include "shopcore/DiamondShop.h"
#include "shopcore/RewardText.h"
#include "shopcore/ShareButtons.h"

namespace {

bool ReloadsScene(ShopCategory category) {
  int c = static_cast<int>(category);
  return 30 < c && c < 70;
}

void Show(engine::Handle<engine::GameObject>& node, bool on) {
  if (auto* n = node.Get()) n->SetActive(on);
}

}  // namespace

std::vector<RouletteManager::Category> RouletteManager::SectorsOf(int rouletteNum) {
  std::vector<Category> sectors;
  for (const auto& row : roulette_list) {
    if (row.r_id != rouletteNum) continue;
    sectors.push_back({row.id, row.r_id, static_cast<ShopCategory>(row.e_cat), row.e_id, row.e_vol,
                       static_cast<float>(row.weight)});
  }
  return sectors;
}

bool RouletteManager::PrizeOwed() {
  auto* save = SaveData::instance;
  return save && save->data.roulettePrizeCategory != 0;
}

void RouletteManager::BindMethods(engine::MethodTable& t) {
  t.Bind("TouchStart", &RouletteManager::TouchStart);
  t.Bind("CatStart", &RouletteManager::CatStart);
  t.Bind("EnterItem", &RouletteManager::EnterItem);
  t.Bind("TwitterSuccsess", &RouletteManager::TwitterSuccsess);
  t.Bind("EndAnime", &RouletteManager::EndAnime);
  t.Bind("EndFinish", &RouletteManager::EndFinish);
}

void RouletteManager::Start() {
  shareText = MainManager::GetLanguageIsJapanese(false)
                  ? "いっしょにあそびませんか？\n\nAndroid\nhttps://fizzmelt.example/app\n\n"
                    "#drimmoss_game"
                  : "Do not you play with? \n\nAndroid\nhttps://fizzmelt.example/app\n\n # "
                    "drimmoss_game";
  if (auto* t = tweetButton.Get())
    if (auto* b = t->GetComponent<NormalTweetButton>()) b->text = shareText;
  Show(activeFalseObject, false);
  Show(fillterPanelObject, false);
  // A prize drawn in an earlier run that ended before it was granted is paid now.
  if (auto* save = SaveData::instance; save && PrizeOwed()) {
    const auto& d = save->data;
    Category owed{d.roulettePrizeSectorId,
                  NormalWheel,
                  static_cast<ShopCategory>(d.roulettePrizeCategory),
                  d.roulettePrizeItemId,
                  d.roulettePrizeNum,
                  static_cast<float>(d.roulettePrizeWeight)};
    ShowPrize(owed);
    if (auto* w = getItemWindow.Get()) w->Open();
    if (!GetItem(false)) GetItem(true);
  }
}

void RouletteManager::Update() {
  bool ready = rouletteOkFlag && !RouletteFlag;
  Show(baloon, ready);
  Show(startButton, ready);
  Show(rouletteButtonObject, RouletteBonusFlag && !PrizeOwed());
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* l = baloonLabel.Get()) l->setText(jp ? "タップ！" : "Tap!");
  if (auto* l = rouletteButtonLabel.Get()) l->setText(jp ? "1日1回！" : "Once a day");
  if (RouletteFlag) SpinStep();
}

void RouletteManager::TouchStart() {
  if (!RouletteBonusFlag || RouletteFlag) return;
  wheelKind = NormalWheel;
  Show(activeFalseObject, true);
  Show(fillterPanelObject, true);
  wheelAngle = 0;
  CreateTarget(NormalWheel);
}

void RouletteManager::CreateTarget(int rouletteNum) {
  if (!createFlag) {
    createFlag = true;
    for (auto& t : targetList)
      if (auto* g = t.Get()) engine().Destroy(g);
    targetList.clear();
    // With an empty server list the scene's sectors stay.
    if (!roulette_list.empty()) categoryList = SectorsOf(rouletteNum);
    auto spans = roulette::Spans(categoryList, DispPercentageEqualFlag);
    engine::GameObject* base = targetBase.Get();
    for (size_t i = 0; base && i < categoryList.size(); ++i) {
      const Category& s = categoryList[i];
      const float mid = (spans[i].begin + (spans[i].end - spans[i].begin) / 2) * 360.0f + 90.0f;
      const float rad = mid * 3.14159265f / 180.0f;
      const shell::UiBuilder ui{engine()};
      engine::GameObject* node = ui.Node(
          &base->transform(), {.name = "Roulette Target " + std::to_string(i),
                               .pos = {distance * std::cos(rad), distance * std::sin(rad), 0}});
      auto* icon = ui.Sprite(&node->transform(),
                             {.name = "Item", .pos = {0, 8, 0}, .size = {44, 44}, .depth = 520});
      BuyDiamondWindow::SetSpriteName(icon, s.category, s.itemId);
      ui.Label(&node->transform(), {.name = "Num",
                                    .text = "x" + std::to_string(s.itemNum),
                                    .pos = {0, -24, 0},
                                    .fontSize = 18,
                                    .width = 80,
                                    .depth = 521});
      targetList.push_back(node);
    }
  }
  // An empty wheel has nothing to land on: it shows but never becomes ready to spin.
  rouletteOkFlag = !categoryList.empty();
  if (!rouletteOkFlag) Debug::LogWarning("the roulette has no sectors; it does not spin");
}

void RouletteManager::CatStart() {
  if (!rouletteOkFlag || RouletteFlag || categoryList.empty() || PrizeOwed()) return;
  auto* save = SaveData::instance;
  if (!save) return;
  auto& random = engine().random();
  randomPercentage = random.Value() * 100.0f;
  auto draw =
      roulette::DrawPrize(categoryList, DispPercentageEqualFlag, randomPercentage, random.Value());
  if (!draw) return;
  prizeNo = draw->prizeNo;
  prizePoint = draw->v;
  const Category& prize = categoryList[prizeNo];
  // The prize is owed from this moment: written before the wheel turns.
  auto& d = save->data;
  d.roulettePrizeCategory = static_cast<int>(prize.category);
  d.roulettePrizeItemId = prize.itemId;
  d.roulettePrizeNum = prize.itemNum;
  d.roulettePrizeSectorId = prize.id;
  d.roulettePrizeWeight = static_cast<int>(prize.percentage);
  if (wheelKind == NormalWheel) RouletteBonusFlag = false;
  save->Save();

  rotSpeed = rotSpeedBuff = 20;
  minusSpeed = -rotSpeed / rotFrame;
  RouletteFlag = true;
  rotPrizeZ = draw->v * 3.6f + std::fmod(wheelAngle, 360.0f) + 230.0f;
  rotTotal = 0;
  minusStart = false;
}

void RouletteManager::SpinStep() {
  wheelAngle -= rotSpeed;
  rotTotal += rotSpeed;
  targetNo = roulette::SectorAt(categoryList, DispPercentageEqualFlag,
                                roulette::PointerFraction(wheelAngle));
  if (rotTotal >= rotPrizeZ) {
    if (!minusStart) {
      minusStart = true;
      wheelAngle -= rotSpeed - (rotTotal - rotPrizeZ);
    }
    rotSpeed += minusSpeed;
  }
  if (auto* b = board.Get()) b->transform().localEulerAngles.z = wheelAngle;
  if (rotSpeed <= 0) Stop();
}

void RouletteManager::Stop() {
  RouletteFlag = false;
  rouletteOkFlag = false;
  // The wheel rests exactly on the drawn point, whatever the frame arithmetic left over.
  const float v = prizePoint;
  wheelAngle = roulette::RestAngle(v);
  if (auto* b = board.Get()) b->transform().localEulerAngles.z = wheelAngle;
  targetNo = prizeNo;
  EnterItem();
}

void RouletteManager::ShowPrize(const Category& prize) {
  bool jp = MainManager::GetLanguageIsJapanese(false);
  if (auto* s = getItemSprite.Get())
    BuyDiamondWindow::SetSpriteName(s, prize.category, prize.itemId);
  if (auto* l = getItemNumLabel.Get()) l->setText("x" + std::to_string(prize.itemNum));
  if (auto* l = getItemTextLabel.Get())
    l->setText(reward::GrantedText(prize.category, prize.itemNum, jp) +
               (jp ? " をゲット！" : " won!"));
}

void RouletteManager::EnterItem() {
  if (prizeNo < 0 || prizeNo >= static_cast<int>(categoryList.size())) return;
  const Category& prize = categoryList[prizeNo];
  ShowPrize(prize);
  bool offerShare = wheelKind == NormalWheel && DiamondShop::rouletteTwitterFlag && !shared;
  Show(tweetButton, offerShare);
  if (auto* w = getItemWindow.Get()) w->Open();
  GetItem(false);
}

bool RouletteManager::GetItem(bool sceneLoadFlag) {
  auto* save = SaveData::instance;
  if (!save || !PrizeOwed()) return false;
  auto& d = save->data;
  auto category = static_cast<ShopCategory>(d.roulettePrizeCategory);
  if (ReloadsScene(category) != sceneLoadFlag) return false;
  const int itemId = d.roulettePrizeItemId, num = d.roulettePrizeNum;
  const int sectorId = d.roulettePrizeSectorId, weight = d.roulettePrizeWeight;
  // Cleared in the same save as the grant: the prize is paid once, and paid.
  d.roulettePrizeCategory = 0;
  d.roulettePrizeItemId = d.roulettePrizeNum = d.roulettePrizeSectorId = d.roulettePrizeWeight = 0;
  int after = BuyDiamondWindow::GetItem(category, itemId, num, 0, sceneLoadFlag);
  BuyDiamondWindow::SendUserItemsData(static_cast<int>(category), BuyDiamondWindow::RouletteWin,
                                      itemId, num, after - num, after, sectorId, weight,
                                      d.diamondPoint);
  return true;
}

void RouletteManager::TwitterSuccsess() {
  if (shared || RouletteFlag) return;
  shared = true;
  // The first prize is the player's whatever the share wheel gives; pay it before the draw
  // of the share wheel takes its place in the record.
  if (!GetItem(false)) GetItem(true);
  if (auto* w = getItemWindow.Get()) w->Close();
  Show(tweetButton, false);
  wheelKind = ShareWheel;
  createFlag = false;
  Show(activeFalseObject, true);
  Show(fillterPanelObject, true);
  CreateTarget(ShareWheel);
}

void RouletteManager::EndAnime() {
  if (RouletteFlag) return;
  EndFinish();
}

void RouletteManager::EndFinish() {
  Show(activeFalseObject, false);
  Show(fillterPanelObject, false);
  if (auto* w = getItemWindow.Get()) w->Close();
  GetItem(true);
}
