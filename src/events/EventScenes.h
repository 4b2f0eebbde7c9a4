#pragma once
// The map's event pieces: the event manager with its window, ranking popup and the header's
// event button, and the daily login bonus panel.
class Header;
class EventRankingManager;
class LoginBonus;
namespace engine {
class Engine;
class UIRoot;
}  // namespace engine

namespace events {

EventRankingManager* AddEventWindow(engine::Engine& engine, engine::UIRoot& root, Header* header);
// The normal variant (asks the server) or the cat variant.
LoginBonus* AddLoginBonus(engine::Engine& engine, engine::UIRoot& root, bool catVariant);

}  // namespace events
