/*
 * Shows a ranking of any length with a small set of row objects. BuildRows stores the entries and
 * makes the first rows from a template; Switch then runs each frame, carries rows that pass a
 * limit to the other end of the column and relabels them all from the stored entries. topIndex,
 * the entry shown by the highest row, ties positions to labels. BuildRows does not reset it, so
 * InitPanel has to run before a new list is built.
 */
#include "events/RankingRows.h"

#include <algorithm>
#include <cctype>

#include "foundation/SceneNode.h"
#include "shell/MainManager.h"
#include "shell/UiBuilder.h"

namespace {

void SetLabel(const engine::Handle<engine::UILabel>& h, const std::string& text) {
  // Switch relabels the whole set after each movement, so a text that has not changed is not
  // written again.
  if (engine::UILabel* l = h.Get(); l && l->text() != text) l->setText(text);
}

}  // namespace

// Makes one row under `parent` with its widgets but without texts or a flag; LabelRow fills those
// in. The frame has depth 20 and everything on it 21, which keeps the texts in front. The caller
// places the row.
RankingIndex* RankingIndex::Build(engine::Engine& e, engine::Transform* parent,
                                  const std::string& name) {
  const shell::UiBuilder ui{e};
  engine::GameObject* node = ui.Node(parent, {.name = name});
  auto* row = node->AddComponent<RankingIndex>();
  auto* t = &node->transform();
  ui.Sprite(t, {.name = "Frame", .sprite = "ranking_frame", .size = {460, 84}, .depth = 20});
  row->rank = ui.Label(t, {.name = "Rank",
                           .pos = {-190, 0, 0},
                           .fontSize = 24,
                           .width = 70,
                           .depth = 21,
                           .color = engine::Color{0.2f, 0.2f, 0.2f, 1}});
  row->countrySprite = ui.Sprite(
      t, {.name = "Flag", .sprite = "", .pos = {-130, 8, 0}, .size = {36, 24}, .depth = 21});
  row->country = ui.Label(t, {.name = "Country",
                              .pos = {-130, -22, 0},
                              .fontSize = 14,
                              .width = 50,
                              .depth = 21,
                              .color = engine::Color{0.3f, 0.3f, 0.3f, 1}});
  row->playerName = ui.Label(t, {.name = "Name",
                                 .pos = {0, 12, 0},
                                 .fontSize = 22,
                                 .width = 200,
                                 .depth = 21,
                                 .color = engine::Color{0.1f, 0.1f, 0.1f, 1}});
  row->date = ui.Label(t, {.name = "Date",
                           .pos = {0, -18, 0},
                           .fontSize = 14,
                           .width = 200,
                           .depth = 21,
                           .color = engine::Color{0.4f, 0.4f, 0.4f, 1}});
  row->point = ui.Label(t, {.name = "Point",
                            .pos = {170, 8, 0},
                            .fontSize = 24,
                            .width = 110,
                            .depth = 21,
                            .color = engine::Color{0.8f, 0.2f, 0.1f, 1}});
  row->stage = ui.Label(t, {.name = "Stage",
                            .pos = {170, -22, 0},
                            .fontSize = 14,
                            .width = 110,
                            .depth = 21,
                            .color = engine::Color{0.3f, 0.3f, 0.3f, 1}});
  return row;
}

std::string RankingRows::Ordinal(int n, bool japanese) {
  std::string number = std::to_string(n);
  if (japanese) return number + "位";
  int tens = n % 100;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in every hundred, so the last two digits are tested first: 112 gives
  // 12 and stays "112th", while 121 gives 21, goes on to the last digit 1 and becomes "121st".
  if (tens < 11 || tens > 13) {
    switch (n % 10) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return number + suffix;
}

void RankingRows::LabelRow(RankingIndex& row, const RankRowText& entry, int index) {
  SetLabel(row.playerName, entry.name);
  // The index counts from 0 over the whole list, not over the row objects, so entry 20 reads
  // "21st" whichever row shows it.
  SetLabel(row.rank, Ordinal(index + 1, MainManager::GetLanguageIsJapanese(false)));
  SetLabel(row.date, entry.date);
  SetLabel(row.point, entry.point);
  SetLabel(row.stage, entry.stage);
  // The stage label is hidden through its alpha and set both ways, because a recycled row may come
  // from an entry with the other setting.
  if (engine::UILabel* s = row.stage.Get()) s->color.a = entry.stageShown ? 1.0f : 0.0f;
  SetLabel(row.country, entry.country);
  if (engine::UISprite* flag = row.countrySprite.Get()) {
    std::string upper = entry.country;
    // The sprite is looked up by the country code in capitals. The cast to unsigned char is needed
    // because toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    flag->spriteName = upper;
    // Without a country the flag is switched off, and a recycled row gets it back with the next
    // entry that has one.
    flag->gameObject().SetActive(!upper.empty());
  }
}

void RankingRows::RememberClipOffset() {
  if (engine::UIPanel* p = panel.Get()) clipOffset = p->clipOffset;
}

void RankingRows::InitPanel() {
  topIndex = 0;
  // Zero matches the panel position set below, so the next Switch sees no movement and does not
  // take the jump to the top for a scroll. The row objects are not moved back here; BuildRows
  // makes new ones in their starting places.
  oldPnaelPosition = {};
  if (engine::UIPanel* p = panel.Get()) {
    p->gameObject().transform().localPosition = {};
    p->clipOffset = clipOffset;
  }
}

void RankingRows::DestroyRankRows() {
  for (auto& row : indexList)
    if (RankingIndex* r = row.Get()) Velmora::Basic::SceneNode::Destroy(&r->gameObject());
  indexList.clear();
}

void RankingRows::BuildRows(engine::Engine& e, std::vector<RankRowText> rows) {
  // Stored before the template is checked: without a template there are entries but no rows, and
  // Switch returns early.
  shownRows = std::move(rows);
  DestroyRankRows();
  RankingIndex* original = indexOriginal.Get();
  if (!original) return;
  engine::GameObject& templ = original->gameObject();
  templ.SetActive(true);
  // A list of 3 gets 3 rows and a list of 50 gets 20.
  rankNum = std::min(static_cast<int>(shownRows.size()), RankMax);
  for (int i = 0; i < rankNum; ++i) {
    RankingIndex* row =
        RankingIndex::Build(e, templ.transform().parent(), "Index_" + std::to_string(i));
    auto& t = row->gameObject().transform();
    t.localScale = templ.transform().localScale;
    t.localPosition = templ.transform().localPosition;
    // indexHeight is negative, so rows run downwards: row 2 sits 180 below the template. `offset`
    // in Switch must keep the same step, or recycled rows would leave gaps or overlap.
    t.localPosition.y += static_cast<float>(i) * indexHeight;
    LabelRow(*row, shownRows[static_cast<size_t>(i)], i);
    indexList.emplace_back(row);
  }
  // Row 0 stands exactly where the template is, so the template is hidden once the rows exist.
  templ.SetActive(false);
}

void RankingRows::Switch() {
  engine::UIPanel* p = panel.Get();
  engine::GameObject* top = limitTop.Get();
  engine::GameObject* bottom = limitBottom.Get();
  if (shownRows.empty() || indexList.empty() || !p || !top || !bottom) return;
  engine::Vector3 now = p->gameObject().transform().localPosition;
  float dy = now.y - oldPnaelPosition.y;
  // Remembered before the returns below, so a movement that is skipped is not counted again in the
  // next frame.
  oldPnaelPosition = now;
  if (dy == 0) return;
  std::vector<RankingIndex*> rows;
  for (auto& h : indexList) {
    RankingIndex* r = h.Get();
    // If a row is gone or inactive the whole pass is given up, since moving the others would break
    // the even spacing.
    if (!r || !r->gameObject().activeSelf()) return;
    rows.push_back(r);
  }
  int entries = static_cast<int>(shownRows.size());
  int count = static_cast<int>(rows.size());
  auto height = [](RankingIndex* r) { return r->gameObject().transform().localPosition.y; };
  // One pass moves at most one row, and the highest and lowest are found anew each time. Up to
  // `count` passes let a fast scroll carry several rows within one frame.
  for (int n = 0; n < count; ++n) {
    auto [lo, hi] = std::minmax_element(rows.begin(), rows.end(),
                                        [&](auto* a, auto* b) { return height(a) < height(b); });
    RankingIndex* highest = *hi;
    RankingIndex* lowest = *lo;
    // The panel moving up brings later entries into view. The bound stops the rows at the end of
    // the list: with 50 entries and 20 rows, topIndex ends at 30 and the last row shows entry 49.
    if (dy > 0 && topIndex + count < entries) {
      // Limits are compared in world positions, because the rows move with the panel. The new
      // place is set in local positions, one step below the lowest row.
      if (highest->gameObject().transform().position().y > top->transform().position().y) {
        highest->gameObject().transform().localPosition =
            lowest->gameObject().transform().localPosition + offset;
        ++topIndex;
      }
    } else if (dy < 0 && topIndex > 0) {
      // The mirror case for scrolling back: the lowest row goes above the highest, until topIndex
      // is 0 again.
      if (lowest->gameObject().transform().position().y < bottom->transform().position().y) {
        lowest->gameObject().transform().localPosition =
            highest->gameObject().transform().localPosition - offset;
        --topIndex;
      }
    }
  }
  // Moving rows breaks the order of `rows`, so they are sorted from top to bottom before row k is
  // given entry topIndex + k.
  std::sort(rows.begin(), rows.end(), [&](auto* a, auto* b) { return height(a) > height(b); });
  for (int k = 0; k < count && topIndex + k < entries; ++k)
    LabelRow(*rows[static_cast<size_t>(k)], shownRows[static_cast<size_t>(topIndex + k)],
             topIndex + k);
}
