// The achievement window of the house: the rows to claim, the open rungs and the claimed rows in
// a scrolled list of at most 20 recycled row frames.
#include "house/AchieveManager.h"
#include "engine/GameObject.h"

#include <algorithm>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "foundation/Debug.h"
#include "house/AchieveBase.h"
#include "shell/MainManager.h"
#include "shell/MessageWindow.h"
#include "shopcore/BuyDiamondWindow.h"

namespace {
bool JpText() {
  return MainManager::GetLanguageIsJapanese(false);
}
const char* GetItemText() {
  return JpText() ? "アイテムゲット！" : "Get item!";
}

// Frames are refilled on every update, so the label is written only when its text differs.
void SetText(engine::UILabel* l, const std::string& text) {
  if (l && l->text() != text) l->setText(text);
}
void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
}  // namespace

void AchieveManager::BindMethods(engine::MethodTable& t) {
  t.Bind("Open", &AchieveManager::Open);
  t.Bind("InitPanel", &AchieveManager::InitPanel);
}

void AchieveManager::Start() {
  if (engine().activeSceneName() != "Cage") return;
  achieveFrameList.clear();
  CreateAchieve();
}

// Follows the scrolling, and rewrites the reward message so that it keeps up with a change of
// language.
void AchieveManager::Update() {
  if (engine().activeSceneName() != "Cage") return;
  Switch(false);
  if (MessageWindow* w = getItemWindow.Get(); w && w->text() != GetItemText())
    w->setText(GetItemText());
}

void AchieveManager::Open() {
  MessageWindow* w = achieveWindow.Get();
  if (!w || w->openFlag()) return;
  // Forced, because the panel has not moved and an ordinary pass would leave the rows as they
  // were.
  Switch(true);
  w->Open();
}

void AchieveManager::InitPanel() {
  topIndex = 0;
  // Zeroed together with the panel's y, so the next Switch sees a movement of 0 and recycles
  // nothing.
  oldPnaelPosition_ = {};
  if (engine::UIPanel* p = panel.Get()) p->transform().localPosition = {0, 0, -100};
}

void AchieveManager::AddFrame() {
  AchieveBase* base = achieveBase.Get();
  if (!base || !frameBuilder) return;
  AchieveBase* frame = frameBuilder(base->transform().parent(),
                                    "Achieve" + std::to_string(achieveFrameList.size() + 1));
  if (!frame) return;
  frame->achieveManager = this;
  engine::Transform& t = frame->transform();
  t.localScale = base->transform().localScale;
  // The position uses the list's size before this frame joins it: the first frame lies on the
  // template itself, the fourth at three offsets from it.
  t.localEulerAngles = base->transform().localEulerAngles;
  t.localPosition =
      base->transform().localPosition + offset * static_cast<float>(achieveFrameList.size());
  frame->gameObject().SetActive(true);
  achieveFrameList.emplace_back(frame);
  ++limit;
}

// Rebuilds the row list, at the start and after each claim, in three passes: rows ready to claim,
// rows not yet reached, rows already claimed. The three tests exclude one another and cover every
// case, so a listed row appears exactly once.
void AchieveManager::CreateAchieve() {
  achieveAllDirect.clear();
  clearNotGetNum = 0;
  const auto& all = AchieveAll();
  for (AchieveState pass : {AchieveState::Clear, AchieveState::Visible, AchieveState::Get}) {
    for (size_t k = 0; k < all.size(); ++k) {
      auto type = static_cast<Type>(k);
      int saved = GetAchieveSaveId(type);
      int counter = GetAchieveConditionNum(type);
      for (const Achieve& row : all[k]) {
        // The saved id is the next one to claim, so later rungs stay hidden. With 3 saved, rows 1
        // and 2 are claimed, 3 is open and 4 ends the loop; this relies on rows being in rising id
        // order.
        if (row.id > saved) break;
        bool reached = counter >= row.conditionNum;
        bool claimed = row.id < saved;
        bool take = pass == AchieveState::Clear     ? reached && !claimed
                    : pass == AchieveState::Visible ? !reached
                                                    : reached && claimed;
        if (!take) continue;
        if (pass == AchieveState::Clear) ++clearNotGetNum;
        // Uses up the existing frames before building more. With 5 frames, rows one to five bring
        // the count down to 0, the sixth takes it to -1 and adds a frame, as does each later row
        // until limit reaches FrameMax.
        if (frameListCount >= 0) --frameListCount;
        if (frameListCount < 0 && limit < FrameMax) AddFrame();
        achieveAllDirect.push_back(row);
      }
      for (auto& h : achieveNumObjectList) Show(h.Get(), clearNotGetNum > 0);
      for (auto& h : achieveNumLabelList) SetText(h.Get(), std::to_string(clearNotGetNum));
    }
  }
  // The template serves only as a pattern for the frames, which AddFrame activates one by one.
  if (AchieveBase* base = achieveBase.Get()) base->gameObject().SetActive(false);
  // Start value for the next rebuild, so that it reuses these frames.
  frameListCount = static_cast<int>(achieveFrameList.size());
  Switch(true);
}

// Called by Switch when a frame is given a row, and by the frame's own Update to keep its progress
// current. In the second case row is frame.achieve itself, so the comparison finds no change and
// the copy is onto itself.
void AchieveManager::SetAchieveFrameContents(AchieveBase& frame, const Achieve& row) {
  // Another row in the frame releases the claim button's latch.
  if (frame.hasRow && (frame.achieve.achieveType != row.achieveType || frame.achieve.id != row.id))
    frame.getItem = false;
  frame.achieve = row;
  frame.hasRow = true;
  BuyDiamondWindow::SetSpriteName(frame.itemSprite.Get(), row.itemCategory, row.itemId);
  SetText(frame.itemLabel.Get(), "x" + std::to_string(row.itemNum));
  SetAchieveConditionText(row.achieveType, frame.conditionLabel.Get());
  int counter = GetAchieveConditionNum(row.achieveType);
  bool reached = counter >= row.conditionNum;
  bool claimed = row.id < GetAchieveSaveId(row.achieveType);
  // The shown count stops at the goal: a counter of 130 against 100 reads 100/100.
  SetText(frame.conditionNumLabel.Get(), std::to_string(std::min(counter, row.conditionNum)) + "/" +
                                             std::to_string(row.conditionNum));
  // The button and the claimed mark never show together, and a row not yet reached shows neither.
  Show(frame.getButton.Get(), reached && !claimed);
  SetText(frame.getButtonLabel.Get(),
          MainManager::GetLanguageIsJapanese(true) ? "受け取る" : "Get");
  frame.getFlag = claimed;
  frame.clearFlag = reached;
  Show(frame.clearLabel.Get(), reached && claimed);
  // Play time replaces the text set above with hours: 3 of 10 reads 3/10時間, and once reached just
  // 10時間.
  if (row.achieveType == Type::PlayTime) {
    SaveData* save = SaveData::instance;
    int hours = save ? PlayHours(save->data.playTime) : 0;
    SetText(frame.conditionNumLabel.Get(),
            reached ? std::to_string(row.conditionNum) + "時間"
                    : std::to_string(hours) + "/" + std::to_string(row.conditionNum) + "時間");
  }
}

// False means nothing was changed, and lets the calling frame accept another press.
bool AchieveManager::Claim(const Achieve& row) {
  SaveData* save = SaveData::instance;
  Type type = row.achieveType;
  // Only the next rung of its kind, and only once its counter has reached it.
  if (!save || row.id != GetAchieveSaveId(type) || GetAchieveConditionNum(type) < row.conditionNum)
    return false;
  // The next saved id goes into the record before the grant saves it, so the reward and the
  // claim reach the database in one transaction: a kill leaves both or neither.
  SetAchieveSaveId(type, row.id + 1);
  bool reload = IsHouseCategory(row.itemCategory) || row.itemCategory == ShopCategory::StageUnlock;
  if (!BuyDiamondWindow::GrantItem(row.itemCategory, row.itemId, row.itemNum, 0, reload)) {
    // The claim stands even when the grant gives nothing, so the advanced id has to be saved here.
    Debug::LogWarning("achievement reward of category " +
                      std::to_string(static_cast<int>(row.itemCategory)) + " gave nothing");
    save->Save();
  }
  // Must come before CreateAchieve: row refers to the pressed frame's own achieve, which the
  // rebuild may overwrite with a different row.
  BuyDiamondWindow::SetSpriteName(getItemSprite.Get(), row.itemCategory, row.itemId);
  CreateAchieve();
  if (MessageWindow* w = getItemWindow.Get()) {
    w->setText(GetItemText());
    w->Open();
  }
  return true;
}

// Keeps a few frames looking like the whole list. Frames that leave one end of the view move to
// the other while topIndex follows, then all are refilled from top to bottom. With immediate set,
// the refill happens even without movement.
void AchieveManager::Switch(bool immediate) {
  engine::UIPanel* p = panel.Get();
  engine::GameObject* top = limitTop.Get();
  engine::GameObject* bottom = limitBottom.Get();
  if (achieveAllDirect.empty() || achieveFrameList.empty() || !p || !top || !bottom) return;
  engine::Vector3 now = p->transform().localPosition;
  float delta = now.y - oldPnaelPosition_.y;
  oldPnaelPosition_ = now;
  if (delta == 0 && !immediate) return;
  std::vector<AchieveBase*> frames;
  for (auto& h : achieveFrameList) {
    AchieveBase* f = h.Get();
    if (!f || !f->gameObject().activeSelf()) return;
    frames.push_back(f);
  }
  int count = static_cast<int>(frames.size());
  int total = static_cast<int>(achieveAllDirect.size());
  // The highest and lowest frames are looked up afresh each round, since the last move may have
  // changed them. There are at most as many moves per call as frames.
  for (int i = 0; i < count; ++i) {
    AchieveBase* hi = frames[0];
    AchieveBase* lo = frames[0];
    for (AchieveBase* f : frames) {
      if (f->transform().localPosition.y > hi->transform().localPosition.y) hi = f;
      if (f->transform().localPosition.y < lo->transform().localPosition.y) lo = f;
    }
    // Moving up brings in later rows, as long as some remain: with 20 frames and 25 rows topIndex
    // stops at 5. The limits are compared in world positions because the markers stay apart from
    // the frames' local layout.
    if (delta > 0 && count + topIndex < total &&
        hi->transform().position().y > top->transform().position().y) {
      // Placed one offset beyond the lowest frame, which keeps the spacing even; topIndex must
      // change with each move, or frames and rows would drift apart.
      hi->transform().localPosition = lo->transform().localPosition + offset;
      ++topIndex;
    } else if (delta < 0 && topIndex > 0 &&
               lo->transform().position().y < bottom->transform().position().y) {
      lo->transform().localPosition = hi->transform().localPosition - offset;
      --topIndex;
    }
  }
  // Recycling breaks the vector's order, so it is sorted from top to bottom to make frame i show
  // row topIndex + i.
  std::stable_sort(frames.begin(), frames.end(), [](AchieveBase* a, AchieveBase* b) {
    return a->transform().localPosition.y > b->transform().localPosition.y;
  });
  for (int i = 0; i < count; ++i) {
    int index = topIndex + i;
    if (index >= total) {
      // With no row left for this frame, clearing hasRow makes its Update and its claim button do
      // nothing.
      frames[static_cast<size_t>(i)]->hasRow = false;
      continue;
    }
    SetAchieveFrameContents(*frames[static_cast<size_t>(i)],
                            achieveAllDirect[static_cast<size_t>(index)]);
  }
}
