#pragma once
// Registers the builder of every scene of the game with the engine's scene registry.
namespace scenes {
void RegisterAll();
}
