// The clear: leftover-move bonus, stars, life back, stored progress, the clear record, the cat
// award, the result count-up and the result sequence with the level-up and the advert.
#include <algorithm>
#include <cmath>

#include "bubble/BubbleManager.h"
#include "data/ORMAccess.h"
#include "data/SaveData.h"
#include "data/StageData.h"
#include "data/StagePlayStatus.h"
#include "data/WorldManager.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "foundation/Global.h"
#include "shell/Header.h"
#include "shell/LanguageLabel.h"
#include "stage/HudWidgets.h"
#include "stage/LevelMeter.h"
#include "stage/ResultWindow.h"
#include "stage/StageModeManager.h"
#include "stage/StageUi.h"
#include "stage/StarManager.h"

using namespace stageui;

namespace {
// The widest the endless result's logo grows: the screen's 540 less a margin.
constexpr float kEndlessLogoMaxWidth = 500.0f;
}  // namespace

int StageModeManager::StarsFor(int m) {
  if (m >= STAR_3_NUM) return 3;
  if (m >= STAR_2_NUM) return 2;
  return 1;
}

bool StageModeManager::CheckClear() {
  BubbleManager* b = Board();
  if ((b && b->logic.diamondNum > 0) || ResultWindowActive() || resultFlag) return false;
  if (ResultWindow* r = resultWindow.Get()) {
    r->rankingSendFlag = false;
    SetSprite(r->resultLogo, "efect_6");
  }
  if (b) b->logic.stopFlag = true;
  if (TimeGauge* t = timeGauge.Get()) t->stop = true;
  // The play ends here; counting the moves left is not play time.
  if (auto* p = playStatus.Get()) p->Pause();
  restTouchChangeFlag = true;
  plusNum = 1;
  restTouchClear = restTouchValue;
  resultFlag = true;
  // The house cat runs in under the clear logo while the moves left are counted.
  if (stage::CatFlag() && !Endless()) {
    CatAnimation();
    SetClearLogo();
  }
  PlusScoreAnimation();
  return true;
}

void StageModeManager::PlusScoreAnimation() {
  if (restTouchValue <= 0) {
    ShowW(plusScoreLabel, false);
    Show(scoreParticle, false);
    if (!Endless()) {
      OpenClear();
    } else if (eventContinueFlag) {
      SetTimeUp("OpenClear");
    } else {
      ContinueAnimation();
    }
    return;
  }
  int amount;
  if (plusNum > 0) {
    --plusNum;
    AddScore(PlusPoint);
    setRestTouch(restTouchValue - 1);
    amount = PlusPoint;
  } else {
    amount = restTouchValue * PlusPoint;
    AddScore(amount);
    setRestTouch(0);
  }
  SetText(plusScoreLabel, "+" + std::to_string(amount));
  if (auto* l = plusScoreLabel.Get()) {
    l->gameObject().transform().localScale = defaultScale * 2.0f;
    l->gameObject().SetActive(true);
    PlayParticle(scoreParticle);
    StageNeeds::Get().playSound(stage::SoundType::RestTouchBonus);
    SetScaleTween(&l->gameObject(), defaultScale, 0.5f, "PlusScoreAnimation");
  } else {
    StageNeeds::Get().playSound(stage::SoundType::RestTouchBonus);
    // Without the label there is nothing to wait for.
    PlusScoreAnimation();
  }
}

void StageModeManager::OpenClear() {
  ShowW(catClearLogo, false);
  ShowW(turnEndSprite, false);
  ShowW(continueFillter, false);
  int S = WorldManager::GetStageStarsCount();
  int n = WorldManager::GetStageNumber();
  int T = WorldManager::GetStageTotal();
  int w = WorldManager::GetWorldNumber();
  int serverStage = WorldManager::GetStageNumberAsServer();
  SaveData* save = SaveData::instance;
  if (save && !StageData::NotUpdateFlag) {
    ++save->data.chancePoint;
    ++save->data.stageClearTotal;
  } else if (save && StageData::OldMapEventFlag()) {
    ++save->data.chancePoint;
  }
  starTotal = StarsFor(restTouchClear);
  // An endless play also ends here when its shots ran out or its board was lost.
  FinishPlayHistory(!Endless() || restTouchChangeFlag);
  if (LevelMeter* m = levelMeter.Get()) {
    auto& p = m->gameObject().transform().localPosition;
    p.y = 325;
    m->notStart = true;
    m->Init();
    m->gameObject().SetActive(true);
  }
  prevStarTotal = starTotal;
  if (n >= 0) {
    // The Difficult world keeps its own stars and its own ranking: a better clear there is
    // stored and uploaded in place of the level-up, however the play flags were left.
    if (!StageData::NotUpdateFlag && !IsDifficult()) {
      prevStarTotal = GetPrevStartTotal(n, S);
      auto* stars = WorldManager::GetStageStars();
      bool better = S < n || (stars && n >= 1 && n <= static_cast<int>(stars->size()) &&
                              starTotal > (*stars)[n - 1]);
      if (better) {
        SaveStarData(n, starTotal);
        if (LevelUpManager* l = levelUpManager.Get()) l->LevelUp();
      }
    } else if (StageData::OldMapEventFlag() || IsDifficult()) {
      auto* stars = WorldManager::GetStageStars();
      bool better = S < n || (stars && n >= 1 && n <= static_cast<int>(stars->size()) &&
                              starTotal > (*stars)[n - 1]);
      if (better) {
        SaveStarData(n, starTotal);
        StageNeeds::Get().uploadWorldStars();
      }
    }
  }
  if (Endless()) {
    SetRecord();
    if (StarManager* s = starManager.Get()) s->gameObject().SetActive(false);
  } else if (StarManager* s = starManager.Get()) {
    s->InitStar(starTotal, prevStarTotal);
  }
  SendActionRecord(starTotal, restTouchClear, Endless() ? "10" : "4");
  (void)serverStage;
  if (StageData::OldMapEventFlag() && !WeeklyEvent()) StageNeeds::Get().saveOldMapEventStars();
  AwardCat();
  auto calls = clearCallMethodList;
  for (const auto& c : calls) c.Send();
  if (n != T && (!StageData::NotUpdateFlag || StageData::OldMapEventFlag() || IsDifficult())) {
    if (ResultWindow* r = resultWindow.Get())
      SetSprite(r->retryLogo, stage::Lang(true, "logo_20_jp", "logo_20"));
    int pageSize = StageMapManager::StagesPerPage(IsDifficult() ? StageMapManager::Mode::Difficult
                                                                : StageMapManager::Mode::Normal);
    if (n % pageSize == 0) WorldManager::SetWorldNumber(w + 1);
    WorldManager::SetStageNumber(n + 1);
  }
  if (ResultWindow* r = resultWindow.Get()) {
    if (!r->gameObject().activeSelf()) r->gameObject().SetActive(true);
    r->Open();
  }
  if (stageTreasureItem) getItem = true;
  if (!Endless()) InitRecord();
  SetResultEndButton(false);
  // Lives, totals and stars are kept at once.
  Save();
}

void StageModeManager::SendActionRecord(int stars, int movesLeft, const char* category) {
  auto s = [](int v) { return std::to_string(v); };
  stage::StageRecords::Post("/history/insertUserAction",
                            {"device_id",       Global::deviceId,
                             "action_state01",  s(WorldManager::GetStageNumberAsServer()),
                             "action_state02",  s(stars),
                             "action_state03",  s(static_cast<int>(playTime)),
                             "user_state01",    s(movesLeft),
                             "user_state02",    s(restTouchTotal),
                             "user_state03",    s(ScoreValue()),
                             "user_state04",    s(continueCount),
                             "action_category", category,
                             "app_ver",         "1"});
}

int StageModeManager::GetPrevStartTotal(int n, int S) {
  if (S < n) return 0;
  auto* stars = WorldManager::GetStageStars();
  if (!stars || n < 1 || n > static_cast<int>(stars->size())) return 0;
  return (*stars)[n - 1];
}

bool StageModeManager::CheckFirstClear(int S) {
  return WorldManager::GetStageNumber() == S + 1;
}

void StageModeManager::SaveStarData(int n, int stars) {
  firstClearFlag = false;
  int S = WorldManager::GetStageStarsCount();
  int T = WorldManager::GetStageTotal();
  auto* list = WorldManager::GetStageStars();
  if (!list || S < 0) return;
  if (n == S + 1 && S + 1 < T) firstClearFlag = true;
  std::vector<int> next = *list;
  if (n >= 1 && n <= S) {
    next[n - 1] = stars;
  } else if (n == S + 1) {
    next.push_back(stars);
  } else {
    return;  // beyond the next stage: the list stays as it is
  }
  WorldManager::SaveStarData(next, n, stars);
}

// ---- endless-event furniture bonus and record

void StageModeManager::InitEventStage() {
  if (!Endless()) return;
  furnitureBonus = 0;
  for (int c = ORMAccess::Bed; c <= ORMAccess::Toy; ++c) CheckFurnitureBonus(c, furnitureBonus);
  furnitureFlag = furnitureBonus > 0;
}

void StageModeManager::CheckFurnitureBonus(int category, float& rate) {
  SaveData* s = SaveData::instance;
  if (!s || !s->oRMAccess) return;
  auto rows = s->oRMAccess->GetDataItemList(category);
  if (rows.empty()) return;
  int id = 0;
  for (const auto& r : rows) {
    if (r.use_flag == 0) {
      id = r.item_id;
      break;
    }
  }
  if (category != ORMAccess::Board && category != ORMAccess::Mat && category != ORMAccess::Dangle &&
      category != ORMAccess::Toy)
    --id;
  if (id >= 1) rate += id * 0.005f;
}

int StageModeManager::GetFurnitureBonusPoint() const {
  if (!Endless() || !furnitureFlag) return 0;
  int v = static_cast<int>(furnitureBonus * ScoreValue());
  if (v <= 10) return 10;
  return v / 10 * 10;
}

void StageModeManager::SetRecord() {
  int total = GetFurnitureBonusPoint() + ScoreValue();
  SaveData* s = SaveData::instance;
  if (AccumulationEventFlag() && s) {
    // A weekly play adds to the weekly total, the event's to the event's.
    int& sum = WeeklyEvent() ? s->data.weeklyEventScore : s->data.eventScore;
    sum += total;
    total = sum;
    s->Save();
  }
  StageNeeds::Get().saveEventScore(total);
  InitRecord();
  if (auto* l = resultLogo.Get()) {
    l->gameObject().transform().localPosition.y += 60;
    // Two and a half times as large, as far as the screen's width lets the words stay whole.
    float k = l->width > 0 ? std::min(2.5f, kEndlessLogoMaxWidth / l->width) : 2.5f;
    l->SetDimensions(static_cast<int>(l->width * k), static_cast<int>(l->height * k));
  }
  SetText(bestRecordLabel,
          AccumulationEventFlag()
              ? "Total " + std::to_string(total)
              : "Best " + std::to_string(std::max(StageNeeds::Get().eventBestScore(), total)));
  ShowW(bestRecordLabel, true);
  (WeeklyEvent() ? Header::WeeklyEventWindowStartOpen : Header::EventWindowStartOpen) = true;
  // Retry replays the stage here too, for a life, beside the next button that goes to the map:
  // it wears the retry face, not the next one.
  if (ResultWindow* r = resultWindow.Get())
    SetSprite(r->retryLogo, stage::Lang(true, "logo_20_jp", "logo_20"));
  SetSprite(resultLogo, stage::Lang(false, "efect_18", "efect_17"));
}

void StageModeManager::InitRecord() {
  SetText(recordLabel, "0");
  ShowW(recordLabel, true);
  newRecordDispTimer = 0;
  SetRecordChangeSpeed();
  recordAnimeFlag = true;
}

void StageModeManager::SetRecordChangeSpeed() {
  recordChangeSpeed = std::max(static_cast<float>(ScoreValue()) / RecordTime, 1.0f);
}

void StageModeManager::UpdateRecord() {
  auto* label = recordLabel.Get();
  if (!label || !label->gameObject().activeInHierarchy() || !recordAnimeFlag) return;
  float target = static_cast<float>(ScoreValue());
  if (dispRecord < target) {
    dispRecord = std::min(dispRecord + recordChangeSpeed, target);
  } else if (dispRecord > target) {
    dispRecord = std::max(dispRecord - recordChangeSpeed, target);
  } else if (furnitureFlag) {
    BonusScoreAnimation();
  } else if (newRecordDispTimer < NewRecordDispDelay) {
    newRecordDispTimer += engine().time().deltaTime();
    if (newRecordDispTimer >= NewRecordDispDelay) {
      if (Endless()) CloseLevelUpAnime();
      recordAnimeFlag = false;
    }
  }
  label->setText(std::to_string(static_cast<int>(dispRecord)));
}

void StageModeManager::BonusScoreAnimation() {
  if (bonusScoreAnime) return;
  bonusScoreAnime = true;
  int points = GetFurnitureBonusPoint();
  AddScore(points);
  SetRecordChangeSpeed();
  SetText(bonusScoreLabel,
          stage::Lang(false, "グッズボーナス！\n+", "Furniture Bonus!\n") + std::to_string(points));
  PlayParticle(bonusScoreParticle);
  StageNeeds::Get().playSound(stage::SoundType::RestTouchBonus);
  if (auto* l = bonusScoreLabel.Get()) {
    l->gameObject().transform().localScale = bonusDefaultScale * 2.0f;
    l->gameObject().SetActive(true);
    engine::TweenParams p;
    p.kind = engine::TweenKind::Scale;
    p.x = bonusDefaultScale.x;
    p.y = bonusDefaultScale.y;
    p.isLocal = true;
    p.time = 1.5f;
    p.ease = engine::EaseType::easeOutBounce;
    p.onComplete.method = "BonusScoreAnimeFinish";
    p.onComplete.target = &gameObject();
    engine::Tween::Start(&l->gameObject(), p);
  } else {
    BonusScoreAnimeFinish();
  }
}

void StageModeManager::BonusScoreAnimeFinish() {
  ShowW(bonusScoreLabel, false);
  Show(bonusScoreParticle, false);
  furnitureFlag = false;
}

// ---- result sequence

void StageModeManager::StartLevelUpAnime() {
  LevelMeter* m = levelMeter.Get();
  LevelUpManager* up = levelUpManager.Get();
  if (m) {
    if (up && up->levelUp) {
      m->callMethod = Zorvan::CallMethod(&up->gameObject(), "Open");
    } else {
      m->callMethod = Zorvan::CallMethod(&gameObject(), "CloseLevelUpAnime");
    }
  }
  StarManager* s = starManager.Get();
  if (s && s->newStarFlag) {
    s->StartNewStarTween();
  } else {
    CloseLevelUpAnime();
  }
}

void StageModeManager::EndLevelUpAnime() {
  if (LevelMeter* m = levelMeter.Get()) {
    m->AddHaveStar(starTotal - prevStarTotal);
  } else {
    CloseLevelUpAnime();
  }
}

void StageModeManager::CloseLevelUpAnime() {
  if (endFlag) return;  // the sequence ends once
  endFlag = true;
  if (LevelUpManager* l = levelUpManager.Get()) l->Finish();
  ShowAd();
}

void StageModeManager::ShowAd() {
  SaveData* s = SaveData::instance;
  if (!s || s->data.stageStars.size() < 9) {
    AllEnd(false);
    return;
  }
  engine::Handle<StageModeManager> self(this);
  stage::ShowAd([self](bool shown) {
    if (StageModeManager* m = self.Get()) m->AllEnd(shown);
  });
}

void StageModeManager::AllEnd(bool) {
  GetCat();
  GetTreasure();
  LastStageCheck();
  CheckEventNewRecord();
  SetResultButtonFaces();
  SetResultEndButton(true);
  // Retry replays the stage, after a clear as after a loss, and is there while a life can
  // pay for it.
  Show(stageRetryButton, HasLifeToPlay());
  if (!gameOverFlag) {
    Show(tweetButtonobj, StageNeeds::Get().canShare());
  }
  if (gameOverItemGet) CheckItemGet();
  StageNeeds::Get().openInformationDialog(2);
  // The app button hides the result's way on while the other apps are shown; without them
  // there is nothing for it to show.
  Show(appButton, appButtonFlag && StageNeeds::Get().hasAppPromotion());
}

void StageModeManager::LastStageCheck() {
  bool world = WorldManager::worldMode == WorldManager::Mode::Normal || IsDifficult();
  if (!endFlag || stageNo != WorldManager::GetStageTotal() || !world) return;
  stage::SetPopupText(
      lastStageClearWindow,
      stage::Lang(false,
                  "最終ステージをクリアしました。\nステージ追加のアップデートまで\nもうしばらくお待"
                  "ちください。",
                  "Last stage is cleared!\nPlease wait until \naddition of more stages."));
  stage::OpenPopup(lastStageClearWindow);
}

void StageModeManager::CheckEventNewRecord() {
  if (!endFlag || !Endless() || AccumulationEventFlag()) return;
  int score = ScoreValue();
  if (score <= StageNeeds::Get().eventBestScore()) return;
  StageNeeds::Get().setEventBestScore(score);
  SetSprite(newRecordSprite, stage::Lang(false, "new_record_tx_jp", "new_record_tx"));
  SetText(newRecordLabel, std::to_string(score));
  stage::OpenPopup(newRecordWindow);
}

void StageModeManager::SetResultButtonFaces() {
  if (ResultWindow* r = resultWindow.Get())
    SetSprite(r->retryLogo, stage::Lang(true, "logo_20_jp", "logo_20"));
  engine::UILabel* label = resultNextLabel.Get();
  if (!label) return;
  // As Retry decides: after a loss it reopens this stage's ready window on the map; after a
  // clear that did not move the stage on (the last one) it plays the same stage again.
  const char* jp = "つぎへ";
  const char* en = "Next";
  if (Endless()) {
    // Back to the event's window, with its ranking and its Play; the map button goes to the
    // map alone.
    jp = "イベントへ";
    en = "Event";
  } else if (StageData::OldMapEventFlag() || gameOver) {
    if (gameOver) {
      jp = "準備";
      en = "Ready";
    }
  } else if (!firstClearFlag && WorldManager::GetStageNumber() == stageNo) {
    jp = "リトライ";
    en = "Retry";
  }
  if (auto* follow = label->gameObject().GetComponent<shell::LanguageLabel>()) {
    follow->jp = jp;
    follow->en = en;
  }
  SetText(resultNextLabel, stage::Lang(true, jp, en));
}

void StageModeManager::SetResultEndButton(bool on) {
  for (auto& b : resultEndButtonList) Show(b, on);
}

void StageModeManager::OpenItemGetWindow(const std::string& sprite, const std::string& name,
                                         const std::string& power, int num) {
  SetSprite(getItemSprite, sprite);
  SetText(getItemName, name);
  SetText(getPowerLabel, power);
  SetText(getItemNum, "x" + std::to_string(num));
  stage::OpenPopup(itemGetWindow);
}
