/*
 * Runs the result's opening in two stages. Open shows the object with its dim and raises
 * resultLogoFade; UpdateOpenAnimation then adds deltaTime to the artwork's alpha, and at full
 * alpha ResultFadeFinish writes the score and opens the inner panel. InitOpenAnimation has to come
 * before Open, which leaves the alpha as it finds it, for the fade to begin at 0.
 */
#include "stage/ResultWindow.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "shell/BackKeyLayers.h"
#include "stage/HudWidgets.h"

void ResultWindow::InitOpenAnimation() {
  if (gameObject().activeSelf()) {
    gameObject().SetActive(false);
    if (auto* f = Filter.Get()) f->SetActive(false);
  }
  if (auto* l = resultLogo.Get()) l->setAlpha(0);
  resultLogoFade = false;
  if (auto* w = window.Get()) w->Init();
}

void ResultWindow::Open() {
  if (resultLogoFade) return;
  resultLogoFade = true;
  gameObject().SetActive(true);
  if (auto* f = Filter.Get()) f->SetActive(true);
  // A window over the board and its cat (nothing of the stage is drawn over its dim) that goes
  // on only by its buttons.
  shell::BackKeyLayers::PushOwnSteps(&gameObject(), {Filter});
  engine().time().setTimeScale(1);
}

void ResultWindow::UpdateOpenAnimation() {
  if (!resultLogoFade) return;
  auto* logo = resultLogo.Get();
  // Without artwork the alpha counts as 1, so the panel opens on the first step.
  float a = logo ? logo->alpha() + engine().time().deltaTime() : 1.0f;
  if (logo) logo->setAlpha(a > 1 ? 1.0f : a);
  if (a >= 1) {
    resultLogoFade = false;
    ResultFadeFinish();
  }
}

void ResultWindow::ResultFadeFinish() {
  if (auto* l = scoreLabel.Get()) {
    if (auto* s = score.Get()) l->setText(std::to_string(s->currentValue));
  }
  if (auto* w = window.Get()) w->Open();
}

void ResultWindow::BindMethods(engine::MethodTable& t) {
  t.Bind("InitOpenAnimation", &ResultWindow::InitOpenAnimation);
  t.Bind("Open", &ResultWindow::Open);
  t.Bind("ResultFadeFinish", &ResultWindow::ResultFadeFinish);
}
