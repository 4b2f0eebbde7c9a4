#pragma once
// The map's event pieces: the event manager with its window, ranking popup and the header's
// event button, the daily login bonus panel and its bonus roulette.
class Header;
class EventRankingManager;
class LoginBonus;
class RouletteManager;
namespace engine {
class Engine;
class UIRoot;
}  // namespace engine

namespace events {

EventRankingManager* AddEventWindow(engine::Engine& engine, engine::UIRoot& root, Header* header);
// The normal variant (asks the server) or the cat variant.
LoginBonus* AddLoginBonus(engine::Engine& engine, engine::UIRoot& root, bool catVariant);
// The bonus roulette the login bonus arms.
RouletteManager* AddRoulette(engine::Engine& engine, engine::UIRoot& root);

}  // namespace events
