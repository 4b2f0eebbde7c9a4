#pragma once
// The operator's commands of fizzmelt-server, run against a data folder (also while a server
// serves it) instead of serving:
//
//   fizzmelt-server --data-dir DIR add-event --kind 0|1|2 [--weekly] [--name TEXT]
//       [--name-en TEXT] [--start "yyyy-MM-dd HH:mm:ss"] [--end "..."] [--map N] [--set N]
//   fizzmelt-server --data-dir DIR add-present --device ID --category C --item I --amount N
//       [--message TEXT]
//   fizzmelt-server --data-dir DIR end-events
//
// add-event prints the new event's id (its period defaults to now and the next seven days,
// its rewards to the kind's standard tiers), add-present the present's id, end-events how many
// events ended and presents were given. `--clock "yyyy-MM-dd HH:mm:ss"` (UTC) sets the server's
// clock to start at that moment, for serving and for the commands alike.
#include <optional>
#include <string>
#include <vector>

namespace server {

// Takes `--clock` out of `args` (and applies it); runs the command when `args` name one and
// answers its exit code, else answers none and leaves the other arguments in `args`.
std::optional<int> RunOperatorCommand(std::vector<std::string>& args);

}  // namespace server
