#pragma once
// The built game run as a player runs it: its exit status and what it printed.
#include <filesystem>
#include <string>

namespace desktoptest {

struct GameRun {
  int status = -1;  // the exit status, -1 when it did not exit normally
  std::string out, err;
};

// Runs `game args` with its output in files under `dir`; args are passed to the shell as given.
GameRun RunGame(const std::filesystem::path& dir, const std::string& args,
                const std::string& game = FIZZMELT_GAME_BIN);

std::string ReadAll(const std::filesystem::path& file);

}  // namespace desktoptest
