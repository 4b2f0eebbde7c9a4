#pragma once
namespace engine {
class Engine;
}

namespace scenes {
// "Ranking": the global rankings (the star and world tabs, periods, badges, the list popup).
void BuildRanking(engine::Engine& engine);
// "Record": the records and trophies.
void BuildRecord(engine::Engine& engine);
}  // namespace scenes
