// The image host's stand-in: the promotion files (icons, pages and their texts) served from a
// folder, "/promotion/Icon/Icon_3/icon.png" being <folder>/Icon/Icon_3/icon.png. Only plain
// relative names are served (letters, digits, "_", "-", "." and "/", no "..", no hidden
// names), and a symbolic link is followed only to a file that is itself inside the folder, so
// a request can never read outside it.
#include <httplib.h>

#include <fstream>
#include <sstream>

#include "GameServer.h"

namespace server {
namespace {

bool SafeRelativePath(const std::string& path) {
  if (path.empty() || path.size() > 200 || path.front() == '/') return false;
  for (char c : path) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  std::stringstream parts(path);
  for (std::string part; std::getline(parts, part, '/');)
    if (part.empty() || part.front() == '.') return false;
  return true;
}

// Whether `file`, its links resolved, lies inside `folder` (its links resolved too).
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  std::error_code ec;
  auto root = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  auto real = std::filesystem::canonical(file, ec);
  if (ec) return false;
  auto r = root.begin(), f = real.begin();
  for (; r != root.end(); ++r, ++f)
    if (f == real.end() || *f != *r) return false;
  return f != real.end();
}

const char* ContentType(const std::string& path) {
  auto ends = [&](const char* ext) {
    std::string e = ext;
    return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".png")) return "image/png";
  if (ends(".jpg") || ends(".jpeg")) return "image/jpeg";
  if (ends(".txt")) return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace

void AddPromotionFiles(httplib::Server& http, std::filesystem::path folder) {
  http.Get(R"(/promotion/(.*))", [folder](const httplib::Request& req, httplib::Response& res) {
    std::string relative = req.matches[1];
    std::filesystem::path file = folder / relative;
    std::error_code ec;
    if (!SafeRelativePath(relative) || !std::filesystem::is_regular_file(file, ec) ||
        !Inside(folder, file)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::ifstream in(file, std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    res.set_content(body, ContentType(relative));
  });
}

}  // namespace server
