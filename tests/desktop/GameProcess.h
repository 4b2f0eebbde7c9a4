#pragma once
// The built game run as a player runs it: its exit status and what it printed.
#include <filesystem>
#include <string>
#include <vector>

namespace desktoptest {

struct GameRun {
  int status = -1;  // the exit status, -1 when it did not exit normally
  std::string out, err;
};

// Runs `game args` with its output in files under `dir`; args are passed to the shell as given.
GameRun RunGame(const std::filesystem::path& dir, const std::string& args,
                const std::string& game = FIZZMELT_GAME_BIN);

// Starts `game args` (which must run until stopped) and waits, up to `seconds`, until its error
// output holds `until`; then stops it as Ctrl+C in the terminal does and waits for its exit. A
// game still running a while after that is killed, and reads as status -1.
GameRun RunGameUntil(const std::filesystem::path& dir, const std::string& args,
                     const std::vector<std::string>& until, double seconds = 60,
                     const std::string& game = FIZZMELT_GAME_BIN);

std::string ReadAll(const std::filesystem::path& file);

// Starts the game headless until stopped, on the data folder `dataDir`, its error output in
// `errFile`, with `more` arguments; its process id, or 0 when it could not start.
int SpawnHeadlessGame(const std::string& dataDir, const std::string& errFile,
                      const std::vector<std::string>& more = {});

}  // namespace desktoptest
