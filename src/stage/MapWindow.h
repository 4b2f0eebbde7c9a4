#pragma once
// How the map opens, closes and asks about its popups. A popup object carries the shell's
// popup component when the scene gives it one; until then (and for plain panels) the object's
// own active flag is the open state.
#include <string>

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace mapwindow {
void Open(engine::GameObject* window);
void Close(engine::GameObject* window);
// The logical open state.
bool IsOpen(engine::GameObject* window);
// The popup is on screen (its window object is active in the scene).
bool IsShown(engine::GameObject* window);
void SetText(engine::GameObject* window, const char* text);
// Sets a label's text when the label is there.
void SetLabel(engine::UILabel* label, const std::string& text);
}  // namespace mapwindow

namespace engine {
class Engine;
}
#include <vector>

namespace mapwindow {
// Every popup component of the running scenes, open or not.
std::vector<engine::GameObject*> AllPopups(engine::Engine& e);
}  // namespace mapwindow

// The header's reservation of diamonds for ticked items, and its display.
namespace mapheader {
// The reserved diamonds (the header's count when the scene has a header, else `local`).
int Reserved(engine::Engine& e, int local);
// Stores the reservation and shows the diamonds left free while it is above 0.
void ShowReserved(engine::Engine& e, int reserved, int diamonds);
}  // namespace mapheader
