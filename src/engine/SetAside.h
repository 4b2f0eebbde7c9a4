#pragma once
// Moving a damaged file out of the way without losing it: the file (and its SQLite journal and
// write-ahead files) is renamed to "<name>.<tag>-<ticks>", with a counter added should that name
// exist, and never over another file.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The new name, or none (with the reason in *error) when the file could not be moved, in which
// case it is still where it was.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                              const std::string& tag, std::string* error = nullptr);

// Shorter than SQLite's 100-byte header and with no write-ahead log that could still hold the
// first pages: nothing that was ever a whole database, though SQLite would take it as an empty one
// and write over it.
bool TooShortForADatabase(const std::filesystem::path& file);

}  // namespace engine
