#pragma once
// The world the map shows, as the header and the back key need it.
namespace shell {
enum class World { Normal, Difficult, Event1, Other };
World CurrentWorld();
// Switches between the normal and the difficult world and shows the map again.
void ToggleDifficultWorld();
}  // namespace shell
