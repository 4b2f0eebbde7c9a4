// fizzmelt-make-promotion FOLDER
//
// Writes the promotion the stand-in server ships (assets/promotion): ten sets that invite the
// player to the game's own site, drawn from the game's stand-in art (a house cat of another
// kind per set, the game's name, an open button and a close mark). The pictures carry no
// sentence, so they read the same to every player. Run it again after changing the art.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ArtRules.h"
#include "engine/FontLocator.h"
#include "engine/StandInArt.h"

namespace {

constexpr const char* kOwnSite = "https://fizzmelt.example/";
constexpr int kPageWidth = 540, kPageHeight = 960;

SDL_Surface* Paint(const std::string& sprite, int w, int h, TTF_Font* font) {
  return engine::PaintStandIn(engine::ArtRules::Shared().Resolve(sprite), sprite, w, h,
                              [font](int px) {
                                if (font) TTF_SetFontSize(font, px);
                                return font;
                              });
}

void Blit(SDL_Surface* piece, SDL_Surface* onto, int centreX, int centreY) {
  if (!piece) return;
  SDL_Rect at{centreX - piece->w / 2, centreY - piece->h / 2, piece->w, piece->h};
  SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(piece, nullptr, onto, &at);
  SDL_FreeSurface(piece);
}

bool Save(SDL_Surface* surface, const std::filesystem::path& file) {
  if (!surface) return false;
  std::filesystem::create_directories(file.parent_path());
  bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

bool Text(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

// The page: the game's name, a big cat, the open button below it and a close mark in the top
// right corner, where open.txt and close.txt say they are.
SDL_Surface* Page(int n, TTF_Font* name, TTF_Font* mark) {
  SDL_Surface* page =
      SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, kPageHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!page) return nullptr;
  const SDL_Color palette[] = {{255, 236, 204, 255}, {214, 236, 255, 255}, {222, 246, 214, 255}};
  const SDL_Color back = palette[n % 3];
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, back.r, back.g, back.b, 255));
  Blit(TTF_RenderUTF8_Blended(name, "fizzmelt", SDL_Color{242, 115, 51, 255}), page, kPageWidth / 2,
       150);
  Blit(Paint("cat" + std::to_string(n) + "_1", 340, 340, mark), page, kPageWidth / 2, 440);
  Blit(Paint("help_next_button", 320, 110, name), page, kPageWidth / 2, 760);
  Blit(Paint("help_close_button", 80, 80, mark), page, kPageWidth - 60, 60);
  return page;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fizzmelt-make-promotion FOLDER\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::string fontFile = engine::FindJapaneseFont();
  if (TTF_Init() != 0 || fontFile.empty()) {
    std::fprintf(stderr, "no font with Japanese glyphs found\n");
    return 1;
  }
  TTF_Font* name = TTF_OpenFont(fontFile.c_str(), 88);
  TTF_Font* mark = TTF_OpenFont(fontFile.c_str(), 30);
  bool ok = name && mark;
  for (int n = 1; ok && n <= 10; ++n) {
    const std::filesystem::path icon = out / "Icon" / ("Icon_" + std::to_string(n));
    const std::filesystem::path page = out / "Page" / ("Page_" + std::to_string(n));
    ok = Text(icon / "url.txt", kOwnSite) &&
         Save(Paint("cat" + std::to_string(n) + "_1", 128, 128, mark), icon / "icon.png") &&
         Text(page / "url.txt", kOwnSite) && Save(Page(n, name, mark), page / "bg.png") &&
         // The open button's and the close mark's places, in fractions of the page.
         Text(page / "open.txt", "x,0.2,y,0.734,w,0.6,h,0.115") &&
         Text(page / "close.txt", "x,0.815,y,0,w,0.185,h,0.125") &&
         Text(page / "option.txt", "time,10");
  }
  if (name) TTF_CloseFont(name);
  if (mark) TTF_CloseFont(mark);
  TTF_Quit();
  if (!ok) std::fprintf(stderr, "could not write the promotion into %s\n", out.c_str());
  return ok ? 0 : 1;
}
