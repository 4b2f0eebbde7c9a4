#pragma once
// Every program the game starts (its own server, the desktop's page opener, the notifier) is
// started here, the same way: its standard streams are the ones named (the null device
// otherwise), every other descriptor of the game is closed in it (the game's databases, its
// window connection, its sockets, and whatever a library or the game's own parent left open),
// and its signals are as a new program has them.
#include <sys/types.h>

#include <string>
#include <vector>

namespace engine {

struct ChildProcess {
  // A standard stream given as one of these instead of a descriptor.
  static constexpr int kNullDevice = -1;
  static constexpr int kGamesOwn = -2;  // the game's own stream of that number

  std::vector<std::string> argv;  // argv[0]: a path, or a name looked up on the PATH
  bool searchPath = false;
  int in = kNullDevice, out = kNullDevice, err = kNullDevice;
  // A process group of its own: Ctrl+C in the terminal reaches the game, not the child.
  bool ownGroup = false;

  // The child's process id, or -1 when it could not be started.
  pid_t Start() const;
};

}  // namespace engine
