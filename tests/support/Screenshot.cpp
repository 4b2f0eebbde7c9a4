/*
 * Runs the game through the shell with SDL's offscreen driver, then decodes the PNG it wrote to
 * fill in the size and colour count.
 */
#include "support/Screenshot.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/Texture2D.h"

namespace testsupport {

Screenshot TakeScreenshot(const std::filesystem::path& dir, const std::string& args, int frames) {
  Screenshot out;
  std::string png = (dir / "shot.png").string();
  std::string cmd = std::string("SDL_VIDEODRIVER=offscreen '") + FIZZMELT_GAME_BIN + "' " + args +
                    " --screenshot '" + png + "' --frames " + std::to_string(frames) +
                    " --data-dir '" + (dir / "data").string() + "' 2>/dev/null";
  out.ran = std::system(cmd.c_str()) == 0;
  std::ifstream in(png, std::ios::binary);
  out.png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto tex = engine::Texture2D::Decode(out.png);
  // A picture that does not decode leaves the size and colours at 0, while `ran` and the raw bytes
  // are still reported.
  if (!tex) return out;
  out.width = tex->width();
  out.height = tex->height();
  std::set<uint32_t> colours;
  auto& p = tex->pixels();
  // Four bytes a pixel, the alpha skipped.
  for (size_t i = 0; i + 3 < p.size(); i += 4)
    colours.insert(p[i] << 16 | p[i + 1] << 8 | p[i + 2]);
  out.colours = colours.size();
  return out;
}

}  // namespace testsupport
