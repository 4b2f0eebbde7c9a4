#pragma once
// Small null-safe helpers for the stage's optional references.
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleEmitter.h"
#include "engine/UILabel.h"
#include "engine/UISprite.h"
#include "stage/StageServices.h"

namespace stageui {

inline void Show(const engine::Handle<engine::GameObject>& h, bool on) {
  if (auto* o = h.Get()) o->SetActive(on);
}
// Shows a particle effect and plays it from the start.
inline void PlayParticle(const engine::Handle<engine::GameObject>& h) {
  auto* o = h.Get();
  if (!o) return;
  o->SetActive(true);
  if (auto* p = o->GetComponent<engine::ParticleEmitter>()) p->Play();
}
template <class W>
inline void ShowW(const engine::Handle<W>& h, bool on) {
  if (auto* w = h.Get()) w->gameObject().SetActive(on);
}
inline void SetText(const engine::Handle<engine::UILabel>& h, const std::string& t) {
  if (auto* l = h.Get()) l->setText(t);
}
inline void SetSprite(const engine::Handle<engine::UISprite>& h, const std::string& name) {
  if (auto* s = h.Get()) s->spriteName = name;
}
inline void SetPopupTextAt(const engine::Handle<engine::GameObject>& h, const std::string& t) {
  stage::SetPopupText(h, t);
}
// Shut without running its close calls (the set-up state).
inline void ClosePopupNow(const engine::Handle<engine::GameObject>& h) {
  if (auto* o = h.Get()) o->SetActive(false);
}

}  // namespace stageui
