#pragma once
// Shows an object and plays every tween component on it again from the beginning (the boards'
// banners and notices bounce in this way each time they are shown).
namespace engine {

class GameObject;

void ReplayTweeners(GameObject& object);

}  // namespace engine
