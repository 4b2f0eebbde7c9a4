/*
 * Copies the text only when it differs, and does nothing while either label is missing.
 */
#include "house/InputName.h"

void InputName::Update() {
  engine::UILabel* to = textMesh.Get();
  engine::UILabel* from = uiLabel.Get();
  if (to && from && to->text() != from->text()) to->setText(from->text());
}
