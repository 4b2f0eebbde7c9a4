#pragma once
// What a stage is made of before it is laid out: colours, rows, the outline, how the colours
// clump, the targets and the gimmicks, and how tight its move count is to be.
#include <string>
#include <vector>

namespace stagegen {

// Where on the outline a piece goes.
enum class Zone {
  Anywhere,
  Bottom,    // cells with nothing below them, the ones a shot reaches first
  Interior,  // cells covered from below
  Top,       // the two top rows, which only popping clears
};

enum class Outline { Full, Funnel, Curtains, Arch, Diamond, Steps, Count };

// One kind of gimmick with how many of it. Colour-bound pieces ('f' colour stone, 'k' cracked
// colour stone) take the colour of the cell they land on.
struct Feature {
  char symbol = '-';
  int count = 0;
  Zone zone = Zone::Anywhere;
};

struct Recipe {
  float difficulty = 0;  // 0 gentle .. 1 hardest; drives the fields below and the acceptance
  int colours = 3;
  int rows = 4;
  Outline outline = Outline::Full;
  int clusterSize = 4;  // mean size of a single-colour clump
  bool mirrored = false;
  int targets = 1;
  Zone targetZone = Zone::Bottom;
  std::vector<Feature> features;

  std::string Describe() const;
};

// The zone a gimmick is usually placed in.
Zone DefaultZone(char symbol);
// A short name of a gimmick for the notes in the stage files.
const char* FeatureName(char symbol);

}  // namespace stagegen
