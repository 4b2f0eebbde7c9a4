/*
 * Fills two scrolling pages, records and trophies, with rows modelled on hidden templates, and
 * shows one page at a time. Start notes the panel's resting place and the drag area's height,
 * opens the record page, then has InitRecord and InitTrophy turn the lists from Records and
 * Trophies into rows. Those lists are read from the saved player record once; afterwards Update
 * refreshes the play time row alone, from the running total. recordWindowFlag holds which page is
 * open, and SwitchTab changes it.
 */
#include "events/RecordManager.h"

#include <cmath>
#include <cstdio>

#include "data/SaveData.h"
#include "engine/Engine.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"

namespace {

// Null while there is no save; the readers below then fall back to zeros, so the screen still
// builds.
const SaveDataRecord* Record() {
  return SaveData::instance ? &SaveData::instance->data : nullptr;
}

// Counts the entries of stageStars, not the stars in them: three entries give 3 whatever they
// hold.
int StagesCleared() {
  const SaveDataRecord* r = Record();
  return r ? static_cast<int>(r->stageStars.size()) : 0;
}

constexpr engine::Color kInk{0.2f, 0.15f, 0.1f, 1};

// A copy of a row template: under its parent, at its place and scale.
template <class Row>
Row* CopyOf(Row* original, engine::Engine& e) {
  // The row is built afresh rather than cloned, so texts, colours or sizes changed on the template
  // do not reach its copies; such changes belong in Build.
  engine::Transform& t = original->gameObject().transform();
  Row* row = Row::Build(e, t.parent());
  row->gameObject().transform().localPosition = t.localPosition;
  row->gameObject().transform().localScale = t.localScale;
  return row;
}

}  // namespace

RecordIndex* RecordIndex::Build(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Record Index"});
  auto* row = node->AddComponent<RecordIndex>();
  auto* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "record_frame", .size = {460, 60}, .depth = 20});
  // Both labels start without text; AddRecordIndex fills them for a copied row.
  row->titleText = ui.Label(t, {.name = "Title",
                                .pos = {-100, 0, 0},
                                .fontSize = 22,
                                .width = 220,
                                .depth = 21,
                                .color = kInk});
  row->valueText = ui.Label(t, {.name = "Value",
                                .pos = {120, 0, 0},
                                .fontSize = 22,
                                .width = 200,
                                .depth = 21,
                                .color = engine::Color{0.8f, 0.2f, 0.1f, 1}});
  return row;
}

TrophyIndex* TrophyIndex::Build(engine::Engine& e, engine::Transform* parent) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = "Trophy Index"});
  auto* row = node->AddComponent<TrophyIndex>();
  auto* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "record_frame", .size = {460, 60}, .depth = 20});
  // One sprite serves both states: AddTrophyIndex fades it through its alpha instead of swapping
  // the picture.
  row->trophy = ui.Sprite(t, {.name = "Trophy",
                              .sprite = "trophy_star",
                              .pos = {-190, 0, 0},
                              .size = {44, 44},
                              .depth = 21});
  row->titleText = ui.Label(t, {.name = "Title",
                                .pos = {20, 0, 0},
                                .fontSize = 22,
                                .width = 320,
                                .depth = 21,
                                .color = kInk});
  return row;
}

void RecordManager::BindMethods(engine::MethodTable& t) {
  t.Bind("SwitchTab", &RecordManager::SwitchTab);
}

std::string RecordManager::PlayTimeText(double seconds) {
  // Fractions are dropped, and zero or negative time reads 00:00:00. For 90061 seconds: days is 1,
  // h is 25 % 24 = 1, m is 1501 % 60 = 1 and s is 1, which prints 1.01:01:01.
  long long whole = seconds <= 0 ? 0 : static_cast<long long>(std::floor(seconds));
  long long days = whole / 86400, h = whole / 3600 % 24, m = whole / 60 % 60, s = whole % 60;
  char text[48];
  if (days > 0)
    std::snprintf(text, sizeof text, "%lld.%02lld:%02lld:%02lld", days, h, m, s);
  else
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
  return text;
}

std::vector<std::pair<std::string, std::string>> RecordManager::Records() {
  const SaveDataRecord* r = Record();
  // Play time has to stay first, because UpdateRecord writes to the front row of the list.
  return {{"Play time", PlayTimeText(r ? r->playTime : 0)},
          {"Logins", std::to_string(r ? r->loginTotal : 0)},
          {"Clear stage", std::to_string(StagesCleared())},
          {"Endless score", std::to_string(r ? r->endressScore : 0)}};
}

std::vector<RecordManager::Trophy> RecordManager::Trophies() {
  const SaveDataRecord* r = Record();
  // Play time is kept in seconds, so the 3 hour trophy lights at 10800. All three comparisons
  // include the bound itself: exactly 3 logins reach the first login trophy.
  double play = r ? r->playTime : 0;
  int logins = r ? r->loginTotal : 0;
  int stages = StagesCleared();
  std::vector<Trophy> out;
  for (int hours : {1, 3, 5, 7, 10, 15, 20, 30, 40, 50, 60, 75, 100, 150, 300})
    out.push_back({std::to_string(hours) + " hour play", play >= hours * 3600.0});
  for (int n : {3, 5, 10, 20, 30, 50, 100, 150, 200, 300, 400, 500, 600, 750, 1000})
    out.push_back({std::to_string(n) + " logins", logins >= n});
  for (int n : {3, 5, 10, 15, 20, 30, 40, 50, 60, 70, 80, 100, 110, 120, 150})
    out.push_back({std::to_string(n) + " stage clear", stages >= n});
  return out;
}

void RecordManager::Start() {
  if (MainManager* m = MainManager::instance()) m->AllSpriteTranslationInit();
  // Read before InitRecord rewrites this scale, so the later height sums start from the bare
  // height.
  if (engine::GameObject* c = cameraDragCollider_record.Get())
    cameraDragColliderDefHeight = c->transform().localScale.y;
  // Has to be taken before SwitchTab, which moves the panel back to this place.
  if (engine::UIPanel* p = draggableCamera.Get())
    cameraStart_ = p->gameObject().transform().localPosition;
  // The flag is false by default, so this first call passes the early return and sets both pages
  // and both tab filters.
  SwitchTab("Record");
  InitRecord();
  InitTrophy();
}

void RecordManager::Update() {
  UpdateRecord();
}

void RecordManager::SwitchTab(const std::string& tabName) {
  // The scroll is rewound before the early returns, so pressing the tab of the open page still
  // goes back to the top. Position and clip offset are reset together because the two must agree
  // for the list to appear in its window.
  if (engine::UIPanel* p = draggableCamera.Get()) {
    p->gameObject().transform().localPosition = cameraStart_;
    p->clipOffset = {};
  }
  if (tabName == "Record") {
    if (recordWindowFlag) return;
    recordWindowFlag = true;
  } else if (tabName == "Trophy") {
    if (!recordWindowFlag) return;
    recordWindowFlag = false;
  }
  auto show = [](auto& h, bool on) {
    if (engine::GameObject* o = h.Get()) o->SetActive(on);
  };
  // A tab's filter is on while the other page is open.
  show(recordTabFilter, !recordWindowFlag);
  show(trophyTabFilter, recordWindowFlag);
  show(recordWindow, recordWindowFlag);
  show(trophyWindow, !recordWindowFlag);
}

void RecordManager::AddRecordIndex(const std::string& title, const std::string& value) {
  RecordIndex* original = recordIndexOriginal.Get();
  // Without a template no row is added and the list keeps its size.
  if (!original) return;
  RecordIndex* row = CopyOf(original, engine());
  if (!row) return;
  if (engine::UILabel* l = row->titleText.Get()) l->setText(title);
  if (engine::UILabel* l = row->valueText.Get()) l->setText(value);
  recordIndexList.emplace_back(row);
}

void RecordManager::AddTrophyIndex(const std::string& title, bool reached) {
  TrophyIndex* original = trophyIndexOriginal.Get();
  if (!original) return;
  TrophyIndex* row = CopyOf(original, engine());
  if (!row) return;
  if (engine::UILabel* l = row->titleText.Get()) l->setText(title);
  // An unreached trophy stays in the list at 0.3 opacity.
  if (engine::UISprite* s = row->trophy.Get()) s->color = {1, 1, 1, reached ? 1.0f : 0.3f};
  trophyIndexList.emplace_back(row);
}

void RecordManager::UpdateCameraDragColliderHeight(int indexCount) {
  engine::GameObject* area =
      (recordWindowFlag ? cameraDragCollider_record : cameraDragCollider_trophy).Get();
  RecordIndex* templ = recordIndexOriginal.Get();
  if (!area || !templ) return;
  // Computed from the default height, not from the current one, so a repeated call does not pile
  // up. With default 1, row scale 1 and 4 rows the result is 1 + 1 * 4 = 5.
  area->transform().localScale.y =
      cameraDragColliderDefHeight +
      templ->gameObject().transform().localScale.y * static_cast<float>(indexCount);
}

template <class Row>
static void Place(std::vector<engine::Handle<Row>>& rows, Row* templ, float step) {
  // Row 0 takes the template's own place and the rest go down from there: template at 100 and step
  // 70 give 100, 30, -40. An expired handle leaves its slot empty.
  float y = templ->gameObject().transform().localPosition.y;
  for (size_t i = 0; i < rows.size(); ++i)
    if (Row* r = rows[i].Get())
      r->gameObject().transform().localPosition.y = y - step * static_cast<float>(i);
}

void RecordManager::InitRecord() {
  RecordIndex* templ = recordIndexOriginal.Get();
  if (!templ) return;
  templ->gameObject().SetActive(true);
  // Each new row lands on the template's place; Place spreads them once the list is complete.
  for (auto& [title, value] : Records()) AddRecordIndex(title, value);
  templ->gameObject().SetActive(false);
  Place(recordIndexList, templ, recordIndexHeight);
  UpdateCameraDragColliderHeight(static_cast<int>(recordIndexList.size()));
}

void RecordManager::InitTrophy() {
  TrophyIndex* templ = trophyIndexOriginal.Get();
  if (!templ) return;
  templ->gameObject().SetActive(true);
  for (auto& t : Trophies()) AddTrophyIndex(t.title, t.reached);
  templ->gameObject().SetActive(false);
  Place(trophyIndexList, templ, recordIndexHeight);
  UpdateCameraDragColliderHeight(static_cast<int>(trophyIndexList.size()));
}

void RecordManager::UpdateRecord() {
  if (recordIndexList.empty()) return;
  RecordIndex* first = recordIndexList.front().Get();
  MainManager* m = MainManager::instance();
  if (!first || !m) return;
  // Uses the running total of MainManager, not the saved playTime the row was first filled from,
  // so the clock moves while the screen is open.
  std::string text = PlayTimeText(m->playTimeTotal);
  // The text has whole seconds, so comparing first means the label is set about once a second
  // instead of on each frame.
  if (engine::UILabel* l = first->valueText.Get(); l && l->text() != text) l->setText(text);
}
