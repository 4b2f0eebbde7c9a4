#pragma once
// Writes a whole file so that a crash at any point leaves either the old or the new content:
// the bytes go to a temporary file beside it, are flushed to disk, then renamed over it.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::string* error = nullptr);
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);

}  // namespace engine
