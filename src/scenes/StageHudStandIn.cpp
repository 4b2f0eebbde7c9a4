/*
 * Composes one text line from the stage's rules, score, board and result, and puts it on a label.
 * The component polls through handles and keeps no copy of the values, so a change shows at the
 * next LateUpdate.
 */
#include "scenes/StageHudStandIn.h"

#include <string>

#include "bubble/BubbleManager.h"
#include "engine/Engine.h"
#include "scenes/StageScene.h"

namespace scenes {

namespace {

std::string ResultText(bubble::PlayResult r) {
  switch (r) {
    case bubble::PlayResult::Clear:
      return "  [ffd23f]CLEAR![-]";
    case bubble::PlayResult::GameOver:
      return "  [ff6060]GAME OVER[-]";
    case bubble::PlayResult::None:
      break;
  }
  return {};
}

}  // namespace

void StageHudStandIn::LateUpdate() {
  StagePlaySeam* s = seam.Get();
  engine::UILabel* l = label.Get();
  if (!s || !l) return;
  // A total of zero or less shows a dash instead of a count: total 30 with 12 left gives "MOVES
  // 12", total 0 gives "MOVES -".
  std::string moves = s->rules.restTouchTotal > 0 ? std::to_string(s->rules.restTouch) : "-";
  std::string text = "MOVES " + moves + "   SCORE " + std::to_string(s->score);
  if (engine::GameObject* b = s->board.Get()) {
    if (auto* m = b->GetComponent<BubbleManager>())
      text += "   TARGETS " + std::to_string(m->logic.diamondNum);
  }
  text += ResultText(s->rules.result);
  if (l->text() != text) l->setText(text);
}

StageHudStandIn* BuildStageHudStandIn(engine::Engine& e, engine::Transform* uiRoot,
                                      StagePlaySeam* seam) {
  engine::GameObject* o = e.CreateObject("HudStandIn", uiRoot);
  o->layer = "UI";
  o->transform().localPosition = {0, 360, 0};
  auto* label = o->AddComponent<engine::UILabel>();
  label->SetDimensions(520, 44);
  label->fontSize = 26;
  label->depth = 50;
  label->color = {0.25f, 0.2f, 0.35f, 1};
  auto* hud = o->AddComponent<StageHudStandIn>();
  hud->seam = seam;
  hud->label = label;
  // Fills the label at once, so it does not stay empty until the first regular update.
  hud->LateUpdate();
  return hud;
}

}  // namespace scenes
