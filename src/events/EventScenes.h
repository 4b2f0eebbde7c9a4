#pragma once
// The map's event pieces: the score event's and the weekly event's managers with their windows,
// ranking popups and header buttons, the header's ranking and gift-box buttons, the daily login
// bonus panel and its bonus roulette.
class Header;
class EventRankingManager;
class WeeklyEventRankingManager;
class GiftWinodw;
class LoginBonus;
class RouletteManager;
namespace engine {
class Engine;
class UIRoot;
}  // namespace engine

namespace events {

EventRankingManager* AddEventWindow(engine::Engine& engine, engine::UIRoot& root, Header* header);
WeeklyEventRankingManager* AddWeeklyEventWindow(engine::Engine& engine, engine::UIRoot& root,
                                                Header* header);
// The header's button to the global rankings (remembering that they were opened from the map).
void AddRankingButton(engine::Engine& engine, Header* header);
// The gift box and the header's button that opens it.
GiftWinodw* AddGiftBox(engine::Engine& engine, engine::UIRoot& root, Header* header);
// The normal variant (asks the server) or the cat variant.
LoginBonus* AddLoginBonus(engine::Engine& engine, engine::UIRoot& root, bool catVariant);
// The bonus roulette the login bonus arms.
RouletteManager* AddRoulette(engine::Engine& engine, engine::UIRoot& root);
// When the login bonus panel has closed, the roulette's popup invites to the day's spin.
void OpenRouletteAfterLoginBonus(LoginBonus* bonus, RouletteManager* roulette);

}  // namespace events
