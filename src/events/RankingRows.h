#pragma once
// The ranking lists' rows (the event windows' and the global rankings'): at most twenty row
// objects over a list of any length, moved to the other end and relabelled as the clipped panel
// scrolls. The rows are built from the list as shown (entries without a score already left
// out), so a row's place and its label always belong to the same entry.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/UIPanel.h"
#include "events/EventRows.h"

// One entry's labels.
struct RankRowText {
  std::string name, date, point, stage, country;
  bool stageShown = false;
};

class RankingRows {
 public:
  static constexpr int RankMax = 20;
  static constexpr float indexHeight = -90;

  engine::Handle<engine::UIPanel> panel;
  engine::Handle<RankingIndex> indexOriginal;
  std::vector<engine::Handle<RankingIndex>> indexList;
  engine::Handle<engine::GameObject> limitTop, limitBottom;
  int topIndex = 0;
  engine::Vector3 oldPnaelPosition;
  engine::Vector2 clipOffset;
  engine::Vector3 offset{0, -90, 0};
  int rankNum = 0;
  // The entries the rows show, in order.
  std::vector<RankRowText> shownRows;

  // The panel's clip offset at the start of the screen, to put it back later.
  void RememberClipOffset();
  // Back to the top: the first entry in the top row, the panel at its start; a running scroll
  // movement stops.
  void InitPanel();
  void BuildRows(engine::Engine& e, std::vector<RankRowText> rows);
  void DestroyRankRows();
  // Each frame: rows that left the view on one side move to the other and are relabelled.
  void Switch();

  // "1st", "2nd", "3rd", "4th" ... "11th", "21st"; in Japanese "1位".
  static std::string Ordinal(int n, bool japanese);
  static void LabelRow(RankingIndex& row, const RankRowText& entry, int index);
};
