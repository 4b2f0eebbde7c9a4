#pragma once
// The gift box of every player: presents waiting to be received and the ones received. A
// present is one reward of the game's reward vocabulary (category, item, amount) with a message.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Database.h"

namespace server {

extern const char* const kPresentSchema;

struct NewPresent {
  std::string device;
  int type = 0;
  int element = 0;
  int volume = 0;
  std::string message;
  // Names where the present comes from ("event:12:ranks:1-1:device"); a present of the same
  // origin is given once. Empty for the operator's presents.
  std::string origin;
};

// Answers the new present's id; none when refused (no device, an amount below 1) or when a
// present of that origin was given already.
std::optional<int64_t> AddPresent(engine::sql::Database& db, const NewPresent& present);

}  // namespace server
