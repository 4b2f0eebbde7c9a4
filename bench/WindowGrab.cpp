/*
 * Reads a window's pixels over a short-lived X connection, compares two such pictures by sampled
 * pixels and keeps them on disk as PPM. A failed read gives a Grab without pixels, which
 * ShareAlike scores 0. BestVerticalMove runs ShareAlike once per candidate shift, so the sampling
 * steps there set its cost.
 */
#include "WindowGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace windowbench {
namespace {
// Each 8-bit channel may differ by up to 24 either way: 0x40 matches 0x58 but not 0x59.
bool Alike(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 24 || d < -24) return false;
  }
  return true;
}
// A window read from another client's connection: an error (the window closed) is no reason to
// end the benchmark.
int IgnoreError(Display*, XErrorEvent*) {
  return 0;
}
}  // namespace

Grab GrabWindow(const std::string& windowId) {
  Grab g;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return g;
  auto old = XSetErrorHandler(IgnoreError);
  const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
  XWindowAttributes attrs{};
  if (XGetWindowAttributes(display, window, &attrs) && attrs.width > 0 && attrs.height > 0) {
    if (XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attrs.width),
                                  static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap)) {
      g.w = attrs.width;
      g.h = attrs.height;
      g.rgb.resize(static_cast<size_t>(g.w) * g.h);
      for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
          g.rgb[static_cast<size_t>(y) * g.w + x] =
              static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
      XDestroyImage(image);
    }
  }
  // X errors arrive asynchronously; this round trip brings in pending ones while IgnoreError is
  // still installed, since Xlib's default handler would end the process.
  XSync(display, False);
  XSetErrorHandler(old);
  XCloseDisplay(display);
  return g;
}

// Rows shifted off the picture leave both counts. At height 100 with the band 0.3 to 0.8, rows 30
// to 78 are sampled; a shift of 30 drops those from 70 on, leaving 20 of 25.
double ShareAlike(const Grab& before, const Grab& after, int shift, double top, double bottom) {
  if (before.empty() || before.w != after.w || before.h != after.h) return 0;
  long alike = 0, all = 0;
  const int y0 = static_cast<int>(top * before.h), y1 = static_cast<int>(bottom * before.h);
  for (int y = y0; y < y1; y += 2) {
    const int ya = y + shift;
    if (ya < 0 || ya >= after.h) continue;
    for (int x = 0; x < before.w; x += 3) {
      ++all;
      alike += Alike(before.at(x, y), after.at(x, ya));
    }
  }
  return all ? static_cast<double>(alike) / static_cast<double>(all) : 0;
}

Move BestVerticalMove(const Grab& before, const Grab& after, int range) {
  Move best;
  best.alikeUnmoved = ShareAlike(before, after, 0, 0.3, 0.8);
  best.alike = best.alikeUnmoved;
  for (int dy = -range; dy <= range; ++dy) {
    double a = ShareAlike(before, after, dy, 0.3, 0.8);
    // Strictly greater, so a flat picture, alike at every shift, reports dy 0.
    if (a > best.alike) best.alike = a, best.dy = dy;
  }
  return best;
}

bool SavePpm(const Grab& g, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << g.w << " " << g.h << "\n255\n";
  for (uint32_t p : g.rgb) {
    const char c[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p)};
    out.write(c, 3);
  }
  return static_cast<bool>(out);
}

Grab LoadPpm(const std::string& file) {
  Grab g;
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int max = 0;
  if (!(in >> magic >> g.w >> g.h >> max) || magic != "P6" || max != 255 || g.w <= 0 || g.h <= 0)
    return {};
  // Eats only the newline after 255; a pixel byte may itself look like whitespace.
  in.get();
  g.rgb.resize(static_cast<size_t>(g.w) * g.h);
  for (uint32_t& p : g.rgb) {
    unsigned char c[3];
    if (!in.read(reinterpret_cast<char*>(c), 3)) return {};
    p = (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
  }
  return g;
}

}  // namespace windowbench
