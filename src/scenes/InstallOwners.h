#pragma once
// The one place where the real owners take their places in the needs of the parts built
// before them (engine/Needs.h): the shell's scene loader and sounds in the player data's
// needs, the shop configuration and the event windows in the shell's, the score event in the
// stage's and the map's. The app calls it once at start-up; test fixtures that want the real
// wiring call it after the test's reset and fill single fields afterwards.
namespace scenes {

void InstallOwners();

}  // namespace scenes
