/*
 * Draws the cats and the house furniture as vector shapes on a canvas, working only from the art
 * style passed in and the canvas size. For a cat, the style's number becomes a pose, the pose
 * moves and resizes body, tail, legs and head, and the parts are painted from back to front. The
 * coat pattern is consulted several times on the way: for marks on body and head, for feet, tail
 * tip and ears, and for things worn. Furniture is picked by shape, and the return value tells the
 * caller whether that shape was painted. Y grows downward, so subtracting from y raises a part.
 */
#include "engine/HouseArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Short of full float precision, which is enough for placing star and ruff points.
constexpr float kPi = 3.14159265f;

// The defaults give a standing cat with open eyes, so a frame sets only what differs. Flags may
// combine: frame 16 is both a jump and angry.
struct Pose {
  bool lying = false, eyesClosed = false, happy = false, headDown = false, hanging = false;
  bool pawsUp = false, jump = false, angry = false;
  // Steps 1 and 2 are mirror images: alternate legs swing opposite ways, and the other step swaps
  // them. 0 keeps the legs straight.
  int step = 0;      // walking legs: 0, 1 or 2
  // Radians added to the resting angle; a positive offset lowers the tail. Standing, frame 13
  // gives -0.9 + 0.6 = -0.3, nearly level, and frame 14 gives -1.5, nearly upright.
  float tail = 0;    // tail angle offset
  float breath = 0;  // a lying cat's breath: 0 breathed out, 1 breathed in
};

// Numbers without a case, such as 0, 1 or 17, fall through to the default standing pose, so an
// unknown frame still draws a cat.
Pose PoseOfFrame(int frame) {
  Pose p;
  switch (frame) {
    case 2:
    case 6:
      p.step = 1;
      break;
    case 3:
    case 7:
      p.step = 2;
      break;
    case 4:
    case 5:
      p.happy = true;
      p.tail = frame == 4 ? 0.3f : -0.3f;
      break;
    case 8:
    case 9:
      p.headDown = true;
      p.step = frame == 9 ? 1 : 0;
      break;
    case 13:
    case 14:
      p.tail = frame == 13 ? 0.6f : -0.6f;
      break;
    case 15:
      p.jump = true;
      break;
    case 16:
      p.jump = true;
      p.angry = true;
      break;
    case 18:
      p.hanging = true;
      break;
    case 19:
    case 20:
      p.lying = true;
      p.eyesClosed = true;
      // Two pictures of one sleep: the flank rises with the breath and the tail tip curls in.
      p.breath = frame == 20 ? 1.0f : 0.0f;
      p.tail = frame == 20 ? 0.35f : 0.0f;
      break;
    case 21:
      p.eyesClosed = frame == 21;
      p.happy = true;
      break;
    case 22:
    case 23:
      p.eyesClosed = true;
      p.headDown = frame == 23;
      break;
    case 25:
    case 26:
      p.pawsUp = true;
      p.step = frame == 26 ? 1 : 0;
      break;
    default:
      break;
  }
  return p;
}

Color Coat(const ArtStyle& s, bool accentPart) {
  return accentPart ? s.accent : s.color;
}

// The coat's marks over one ellipse of the body (centre, radii).
void PaintMarks(Canvas& c, const ArtStyle& s, float cx, float cy, float rx, float ry, bool head) {
  // The name selects one branch. Names without a branch here, such as socks, mane or crown, leave
  // this ellipse plain because PaintCatKind or PaintWorn handles them.
  const std::string& p = s.pattern;
  Color dark = Shade(s.color, 0.6f);
  if (p == "stripes") {
    // Five stripes, centred from -0.72 to 0.72 of the half width. On the head they are shorter and
    // higher, ending at 0.25 of the half height above the centre, just over the eyes.
    for (int k = -2; k <= 2; ++k) {
      float x = cx + k * rx * 0.36f;
      c.FillEllipse(x, cy - ry * (head ? 0.55f : 0.2f), rx * 0.07f, ry * (head ? 0.3f : 0.7f),
                    dark);
    }
  } else if (p == "spots") {
    // Offsets are fractions of the ellipse's radii, so the spots keep their places on any body
    // shape; their size comes from the smaller radius, so they stay round.
    const float at[][2] = {
        {-0.4f, -0.2f}, {0.3f, -0.35f}, {0.1f, 0.3f}, {-0.15f, 0.05f}, {0.5f, 0.2f}};
    for (auto& a : at) c.FillCircle(cx + a[0] * rx, cy + a[1] * ry, std::min(rx, ry) * 0.17f, dark);
  } else if (p == "patches") {
    c.FillEllipse(cx - rx * 0.35f, cy - ry * 0.25f, rx * 0.4f, ry * 0.45f, s.accent);
    c.FillEllipse(cx + rx * 0.4f, cy + ry * 0.25f, rx * 0.35f, ry * 0.35f, dark);
  } else if (p == "tuxedo" && !head) {
    c.FillEllipse(cx, cy + ry * 0.15f, rx * 0.45f, ry * 0.75f, s.accent);
  } else if (p == "tuxedo" && head) {
    c.FillEllipse(cx, cy + ry * 0.45f, rx * 0.55f, ry * 0.45f, s.accent);
  } else if (p == "mask" && head) {
    c.FillEllipse(cx, cy + ry * 0.2f, rx * 0.6f, ry * 0.55f, s.accent);
  } else if (p == "bicolor") {
    c.FillEllipse(cx, cy - ry * 0.45f, rx * 0.95f, ry * 0.5f, s.accent);
  } else if (p == "calico") {
    // Three colours: the coat, the accent's patch and a black one.
    c.FillEllipse(cx - rx * 0.35f, cy - ry * (head ? 0.45f : 0.25f), rx * 0.42f,
                  ry * (head ? 0.35f : 0.45f), s.accent);
    // On the head the black one keeps to the crown, clear of the eyes.
    if (head)
      c.FillEllipse(cx + rx * 0.42f, cy - ry * 0.62f, rx * 0.32f, ry * 0.3f,
                    Color{0.17f, 0.15f, 0.15f, 1});
    else
      c.FillEllipse(cx + rx * 0.4f, cy + ry * 0.2f, rx * 0.34f, ry * 0.38f,
                    Color{0.17f, 0.15f, 0.15f, 1});
  } else if (p == "speckled") {
    // Salt and pepper: fine flecks, dark and light in turn, strewn over the coat.
    for (int k = 0; k < 26; ++k) {
      // Turning by the golden angle while the radius grows with the square root spreads the flecks
      // evenly without visible rows. The radius runs from about 0.12 for k = 0 to 0.84 for k = 25,
      // so centres stay inside the coat. The size below has a floor of 0.8 pixels to keep flecks
      // visible on small canvases.
      float a = k * 2.39996f, r = std::sqrt((k + 0.5f) / 26.0f) * 0.85f;
      c.FillCircle(cx + std::cos(a) * r * rx, cy + std::sin(a) * r * ry,
                   std::max(0.8f, std::min(rx, ry) * 0.08f),
                   k % 2 ? s.accent : Shade(s.color, 0.3f));
    }
  } else if (p == "rainbow") {
    const Color bands[] = {{0.91f, 0.27f, 0.31f, 1}, {1, 0.6f, 0.2f, 1},
                           {0.97f, 0.83f, 0.2f, 1},  {0.3f, 0.76f, 0.42f, 1},
                           {0.24f, 0.56f, 0.88f, 1}, {0.63f, 0.35f, 0.85f, 1}};
    // Centres run from -0.75 to 0.75 of the half width in steps of 0.3; each band is 0.24 wide, so
    // the coat shows between them.
    for (int k = 0; k < 6; ++k)
      c.FillEllipse(cx + (k - 2.5f) * rx * 0.3f, cy - ry * (head ? 0.35f : 0.05f), rx * 0.12f,
                    ry * (head ? 0.45f : 0.75f), bands[k]);
  } else if (p == "stars") {
    // On the head they keep above the eyes.
    const float body[][2] = {{-0.45f, -0.25f}, {0.35f, -0.3f}, {0.05f, 0.3f}};
    const float crown[][2] = {{-0.38f, -0.62f}, {0.38f, -0.62f}};
    float r = std::min(rx, ry) * (head ? 0.17f : 0.24f);
    // The two tables differ in length, three stars on the body and two on the head, so the chosen
    // one is copied into a common list.
    std::vector<std::array<float, 2>> at;
    if (head)
      for (auto& a : crown) at.push_back({a[0], a[1]});
    else
      for (auto& a : body) at.push_back({a[0], a[1]});
    for (auto& a : at) {
      std::vector<Vector2> pts;
      for (int i = 0; i < 10; ++i) {
        // Ten points, 36 degrees apart and starting straight up, alternate between the full radius
        // and 0.45 of it, which makes a five-pointed star.
        float t = -kPi / 2 + i * kPi / 5, rr = i % 2 ? r * 0.45f : r;
        pts.push_back({cx + a[0] * rx + std::cos(t) * rr, cy + a[1] * ry + std::sin(t) * rr});
      }
      c.FillPolygon(pts, s.accent);
    }
  }
}

// What a cat wears on its head, in the accent colour: a crown or a ribbon.
void PaintWorn(Canvas& c, const ArtStyle& s, float hx, float hy, float hr) {
  if (s.pattern == "crown") {
    // The head's top edge is 0.86 of hr above its centre, so a base at 0.72 overlaps the head and
    // the crown doesn't float.
    float base = hy - hr * 0.72f, top = hy - hr * 1.3f;
    c.FillPolygon({{hx - hr * 0.45f, base},
                   {hx - hr * 0.5f, top},
                   {hx - hr * 0.22f, base - hr * 0.3f},
                   {hx, top - hr * 0.08f},
                   {hx + hr * 0.22f, base - hr * 0.3f},
                   {hx + hr * 0.5f, top},
                   {hx + hr * 0.45f, base}},
                  s.accent);
    c.FillCircle(hx, base - hr * 0.15f, hr * 0.08f, Color{0.9f, 0.25f, 0.3f, 1});
  } else if (s.pattern == "ribbon") {
    // The bow sits near the right ear. Its two triangles meet at this point, and the knot is
    // painted last to cover the join.
    float x = hx + hr * 0.55f, y = hy - hr * 0.85f;
    c.FillPolygon({{x, y}, {x - hr * 0.42f, y - hr * 0.28f}, {x - hr * 0.42f, y + hr * 0.28f}},
                  s.accent);
    c.FillPolygon({{x, y}, {x + hr * 0.42f, y - hr * 0.28f}, {x + hr * 0.42f, y + hr * 0.28f}},
                  s.accent);
    c.FillCircle(x, y, hr * 0.12f, Shade(s.accent, 0.75f));
  }
}

// Eyes that show on the coat: dark on a light coat, gold on a dark one (a black cat's eyes
// glow).
Color EyeOn(Color coat) {
  // Weighted brightness, with green counting most. A coat of 0.2, 0.2, 0.2 gives 0.2 and gold
  // eyes; 0.5, 0.3, 0.2 gives about 0.35 and dark ones. PaintCatKind recognises the gold eye by
  // its red being above 0.5, so new eye colours must respect that test.
  float luma = 0.3f * coat.r + 0.59f * coat.g + 0.11f * coat.b;
  return luma < 0.3f ? Color{0.98f, 0.8f, 0.25f, 1} : Color{0.15f, 0.12f, 0.12f, 1};
}

}  // namespace

void PaintCatKind(Canvas& c, const ArtStyle& s) {
  // Positions use width and height, but sizes use the smaller side m, so the cat isn't stretched
  // on a canvas that isn't square.
  float w = c.width(), h = c.height(), m = std::min(w, h);
  Pose p = PoseOfFrame(s.number);
  Color dark = Shade(s.color, 0.55f);
  bool accentFeet = s.pattern == "socks" || s.pattern == "tuxedo" || s.pattern == "mask";
  bool accentTail = s.pattern == "mask" || s.pattern == "socks";
  // Subtracted from both body and head; the tail and legs are placed from the body and rise with
  // it.
  float lift = p.jump ? m * 0.08f : 0;
  // Body.
  float bx = w * 0.56f, by = h * (p.lying ? 0.74f : 0.66f) - lift;
  float brx = m * (p.lying ? 0.34f : 0.27f), bry = m * (p.lying ? 0.14f : 0.19f);
  // Breathing in grows the half height from 0.14 to 0.168 of m while the centre rises by 0.025, so
  // the belly line moves only 0.003 and the back lifts by about 0.053. Changing one factor alone
  // would make the sleeper sink or float.
  brx *= 1 + 0.03f * p.breath;
  bry *= 1 + 0.2f * p.breath;
  by -= m * 0.025f * p.breath;
  // Replaces the body ellipse with a narrow upright one. This must come before the tail and legs,
  // which are measured from it.
  if (p.hanging) {
    bx = w * 0.5f;
    by = h * 0.66f;
    brx = m * 0.16f;
    bry = m * 0.26f;
  }
  // Tail behind the body, on the right (the cat faces left).
  float ta = -0.9f + p.tail;
  if (p.lying) ta = 0.2f + p.tail;
  Vector2 base{bx + brx * 0.85f, by};
  Vector2 tip{base.x + std::cos(ta) * m * 0.3f, base.y + std::sin(ta) * m * 0.3f};
  // The tail's direction turned by a right angle, then scaled to half the tail's thickness. The
  // length check avoids dividing by zero on an empty canvas.
  Vector2 n{-(tip.y - base.y), tip.x - base.x};
  float len = std::sqrt(n.x * n.x + n.y * n.y);
  if (len > 0) n = {n.x / len * m * 0.045f, n.y / len * m * 0.045f};
  c.FillPolygon({{base.x - n.x, base.y - n.y},
                 {tip.x - n.x, tip.y - n.y},
                 {tip.x + n.x, tip.y + n.y},
                 {base.x + n.x, base.y + n.y}},
                s.color);
  c.FillCircle(tip.x, tip.y, m * 0.05f, accentTail ? s.accent : s.color);
  // Legs.
  if (!p.lying) {
    // Legs start inside the body ellipse, which is painted over them later and hides their tops.
    float legTop = by + bry * 0.4f, legLen = p.hanging ? m * 0.16f : m * 0.17f;
    float xs[4] = {bx - brx * 0.7f, bx - brx * 0.35f, bx + brx * 0.35f, bx + brx * 0.7f};
    for (int k = 0; k < 4; ++k) {
      // In step 1 the legs with even k move right and the odd ones left by 0.04 of m; step 2
      // reverses both.
      float swing = (p.step == 0) ? 0 : ((k % 2 == 0) == (p.step == 1) ? 1 : -1) * m * 0.04f;
      float x = xs[k] + swing;
      float top = legTop;
      // The cat faces left, so k = 0 and 1 are the front legs; raising the paws leaves them a
      // tenth of their length.
      float bottom = legTop + legLen - (p.pawsUp && k < 2 ? legLen * 0.9f : 0);
      c.FillRoundRect(x - m * 0.035f, top, m * 0.07f, bottom - top, m * 0.03f, dark);
      c.FillRoundRect(x - m * 0.03f, top, m * 0.06f, bottom - top - m * 0.01f, m * 0.03f, s.color);
      c.FillEllipse(x, bottom - m * 0.01f, m * 0.04f, m * 0.025f, accentFeet ? s.accent : s.color);
    }
  }
  // The outline is the same ellipse 1.5 pixels larger, painted first. It is a fixed width and
  // doesn't scale with the canvas.
  c.FillEllipse(bx, by, brx + 1.5f, bry + 1.5f, dark);
  c.FillEllipse(bx, by, brx, bry, Coat(s, false));
  PaintMarks(c, s, bx, by, brx, bry, false);
  // Head, in front on the left.
  float hr = m * 0.2f;
  float hx = p.hanging ? w * 0.5f : w * 0.3f;
  // The lift applies only to the branch without hanging, since the subtraction binds tighter than
  // the conditional.
  float hy = p.hanging ? h * 0.32f : (p.lying ? h * 0.64f : h * 0.44f) - lift;
  hy -= m * 0.02f * p.breath;
  if (p.headDown) hy += m * 0.12f;
  // Ears go down before the head so that its ellipse covers their lower corners; side is -1 for
  // the left and 1 for the right.
  for (int side = -1; side <= 1; side += 2) {
    c.FillPolygon({{hx + side * hr * 0.95f, hy - hr * 0.2f},
                   {hx + side * hr * 0.75f, hy - hr * 1.3f},
                   {hx + side * hr * 0.15f, hy - hr * 0.8f}},
                  s.pattern == "mask" ? s.accent : s.color);
    c.FillPolygon({{hx + side * hr * 0.72f, hy - hr * 0.45f},
                   {hx + side * hr * 0.66f, hy - hr * 1.0f},
                   {hx + side * hr * 0.36f, hy - hr * 0.74f}},
                  Color{1, 0.75f, 0.8f, 1});
  }
  if (s.pattern == "mane") {
    // A lion's ruff round the face, in the accent colour.
    std::vector<Vector2> ruff;
    // Spikes alternate between 1.42 and 1.18 of hr. The head is painted over the middle, leaving
    // only a jagged ring.
    for (int i = 0; i < 24; ++i) {
      float a = i * kPi / 12, rr = hr * (i % 2 ? 1.18f : 1.42f);
      ruff.push_back({hx + std::cos(a) * rr, hy + std::sin(a) * rr * 0.92f});
    }
    c.FillPolygon(ruff, s.accent);
  }
  c.FillEllipse(hx, hy, hr + 1.5f, hr * 0.86f + 1.5f, dark);
  c.FillEllipse(hx, hy, hr, hr * 0.86f, s.color);
  PaintMarks(c, s, hx, hy, hr, hr * 0.86f, true);
  PaintWorn(c, s, hx, hy, hr);
  // Face.
  Color eye = EyeOn(s.color);
  for (int side = -1; side <= 1; side += 2) {
    float ex = hx + side * hr * 0.38f, ey = hy - hr * 0.05f;
    // Closed or happy eyes are flat bars and take precedence over the angry shape. A happy eye
    // that isn't closed sits slightly higher.
    if (p.eyesClosed || p.happy) {
      float dy = p.happy && !p.eyesClosed ? -hr * 0.08f : 0;
      c.FillRoundRect(ex - hr * 0.16f, ey + dy, hr * 0.32f, hr * 0.07f, hr * 0.03f, eye);
    } else if (p.angry) {
      c.FillPolygon({{ex - hr * 0.15f, ey - hr * 0.12f * side},
                     {ex + hr * 0.15f, ey + hr * 0.12f * side},
                     {ex + hr * 0.15f, ey + hr * 0.2f * side}},
                    eye);
    } else {
      c.FillEllipse(ex, ey, hr * 0.11f, hr * 0.16f, eye);
      if (eye.r > 0.5f)  // a gold eye's slit
        c.FillEllipse(ex, ey, hr * 0.035f, hr * 0.12f, Color{0.12f, 0.1f, 0.1f, 1});
      c.FillCircle(ex - hr * 0.03f, ey - hr * 0.06f, hr * 0.04f, Color{1, 1, 1, 1});
    }
  }
  c.FillPolygon(
      {{hx - hr * 0.1f, hy + hr * 0.2f}, {hx + hr * 0.1f, hy + hr * 0.2f}, {hx, hy + hr * 0.32f}},
      Color{0.9f, 0.4f, 0.5f, 1});
  // Tests the frame number itself because the pose has no flag for licking; renumbering those
  // frames means changing this line too.
  if (s.number == 22 || s.number == 23)  // licking: the tongue
    c.FillEllipse(hx, hy + hr * 0.45f, hr * 0.09f, hr * 0.12f, Color{0.95f, 0.45f, 0.55f, 1});
  for (int side = -1; side <= 1; side += 2) {
    for (int k = 0; k < 2; ++k) {
      float y = hy + hr * (0.25f + 0.12f * k);
      // Whiskers fan out: at the outer end the upper one rises by 0.05 of hr and the lower one
      // drops by as much.
      c.FillPolygon({{hx + side * hr * 0.3f, y},
                     {hx + side * hr * 1.05f, y - hr * 0.05f + k * hr * 0.1f},
                     {hx + side * hr * 1.05f, y - hr * 0.02f + k * hr * 0.1f},
                     {hx + side * hr * 0.3f, y + hr * 0.03f}},
                    dark);
    }
  }
}

// Shapes without a case return false with the canvas untouched, so the caller can tell that
// nothing was drawn. Within a case, later shapes cover earlier ones.
bool PaintFurniture(Canvas& c, const ArtStyle& s) {
  float w = c.width(), h = c.height(), m = std::min(w, h);
  Color dark = Shade(s.color, 0.6f), light = Shade(s.color, 1.4f);
  Color wood{0.62f, 0.42f, 0.25f, 1};
  switch (s.shape) {
    case ArtShape::Bed:
      c.FillRoundRect(1, h * 0.25f, w - 2, h * 0.72f, m * 0.3f, dark);
      c.FillRoundRect(w * 0.04f, h * 0.3f, w * 0.92f, h * 0.62f, m * 0.28f, s.color);
      c.FillEllipse(w * 0.5f, h * 0.6f, w * 0.36f, h * 0.22f, light);
      c.FillRoundRect(w * 0.1f, h * 0.12f, w * 0.3f, h * 0.3f, m * 0.14f, Color{1, 1, 1, 1});
      return true;
    case ArtShape::Bowl:
      c.FillEllipse(w * 0.5f, h * 0.35f, w * 0.48f, h * 0.2f, dark);
      c.FillPolygon({{w * 0.04f, h * 0.35f},
                     {w * 0.96f, h * 0.35f},
                     {w * 0.8f, h * 0.95f},
                     {w * 0.2f, h * 0.95f}},
                    s.color);
      // Painted over the body's straight top edge to show the hollow, leaving the dark rim visible
      // round it.
      c.FillEllipse(w * 0.5f, h * 0.35f, w * 0.44f, h * 0.14f, Shade(s.color, 0.45f));
      c.FillRoundRect(w * 0.25f, h * 0.55f, w * 0.5f, h * 0.12f, m * 0.05f, light);
      return true;
    case ArtShape::Food: {
      // Three portions: a full heap; two: a smaller one; one: a few bits.
      int picture = std::clamp(s.number2 < 1 ? 1 : s.number2, 1, 3);
      int bits = picture == 1 ? 14 : picture == 2 ? 8 : 3;
      for (int k = 0; k < bits; ++k) {
        // The distance from the middle cycles through 0 to 0.36, and nearer bits are set higher,
        // which forms the heap. In picture 1 the first bit sits at 0.37 of the height; in the
        // others at 0.52.
        float a = k * 2.4f, r = (k % 5) * 0.09f;
        float x = w * (0.5f + std::cos(a) * r),
              y = h *
                  (0.62f - (picture == 1 ? 0.25f : 0.1f) * (1 - r * 2) + std::sin(a) * r * 0.5f);
        c.FillCircle(x, y, m * 0.16f, dark);
        c.FillCircle(x, y, m * 0.12f, s.color);
      }
      return true;
    }
    case ArtShape::Scratcher:
      c.FillRoundRect(w * 0.08f, h * 0.86f, w * 0.84f, h * 0.12f, m * 0.05f, wood);
      c.FillRoundRect(w * 0.35f, h * 0.2f, w * 0.3f, h * 0.68f, m * 0.04f,
                      Color{0.85f, 0.75f, 0.55f, 1});
      for (int k = 0; k < 7; ++k)
        c.FillRoundRect(w * 0.35f, h * (0.24f + k * 0.09f), w * 0.3f, h * 0.02f, 1,
                        Color{0.6f, 0.5f, 0.35f, 1});
      c.FillRoundRect(w * 0.1f, h * 0.08f, w * 0.8f, h * 0.14f, m * 0.06f, s.color);
      return true;
    case ArtShape::Planks: {
      c.Fill(s.color);
      // Rows are about 40 pixels high but never fewer than three: a height of 200 gives 5, and 100
      // gives 3 rather than 2.
      int rows = std::max(3, static_cast<int>(h / 40));
      for (int k = 1; k < rows; ++k) {
        float y = h * k / rows;
        c.FillRoundRect(0, y - 1.5f, w, 3, 0, dark);
        // Staggers the joints between 0.15 and 0.75 of the width without randomness, so repainting
        // gives the same floor. At width 200 the first two fall at 127 and 104.
        float x = std::fmod(k * 97.0f, w * 0.6f) + w * 0.15f;
        c.FillRoundRect(x, y - h / rows, 3, h / rows, 0, dark);
      }
      return true;
    }
    case ArtShape::Wallpaper: {
      c.Fill(s.color);
      // Stripe width and spacing are in pixels, so a wider wall gets more stripes, not broader
      // ones. They stop where the skirting board begins.
      for (float x = 10; x < w; x += 40) c.FillRoundRect(x, 0, 12, h * 0.88f, 0, light);
      c.FillRoundRect(0, h * 0.88f, w, h * 0.12f, 0, wood);
      return true;
    }
    case ArtShape::Window:
      c.FillRoundRect(0, 0, w, h, m * 0.06f, Color{1, 1, 1, 1});
      c.FillRoundRect(w * 0.07f, h * 0.07f, w * 0.86f, h * 0.86f, m * 0.04f,
                      Color{0.6f, 0.82f, 0.98f, 1});
      c.FillEllipse(w * 0.3f, h * 0.35f, w * 0.16f, h * 0.08f, Color{1, 1, 1, 0.9f});
      // The crossbars come after the sky and the cloud so that they divide both into panes.
      c.FillRoundRect(w * 0.47f, 0, w * 0.06f, h, 0, Color{1, 1, 1, 1});
      c.FillRoundRect(0, h * 0.47f, w, h * 0.06f, 0, Color{1, 1, 1, 1});
      return true;
    case ArtShape::Mobile:
      c.FillRoundRect(w * 0.48f, 0, w * 0.04f, h * 0.6f, 0, dark);
      for (int k = 0; k < 3; ++k) {
        // Each star hangs lower and further right than the one before, from 0.3 to 0.7 of the
        // width.
        float y = h * (0.35f + k * 0.22f), x = w * (0.3f + 0.2f * k);
        std::vector<Vector2> pts;
        for (int i = 0; i < 10; ++i) {
          float a = -kPi / 2 + i * kPi / 5, rr = (i % 2 ? 0.45f : 1.0f) * m * 0.16f;
          pts.push_back({x + std::cos(a) * rr, y + std::sin(a) * rr});
        }
        c.FillPolygon(pts, s.color);
      }
      return true;
    case ArtShape::Swing:
      c.FillPolygon({{w * 0.1f, h}, {w * 0.2f, h}, {w * 0.45f, h * 0.08f}, {w * 0.38f, h * 0.08f}},
                    wood);
      c.FillPolygon({{w * 0.9f, h}, {w * 0.8f, h}, {w * 0.55f, h * 0.08f}, {w * 0.62f, h * 0.08f}},
                    wood);
      // The top bar is painted last to cover the upper ends of both leg pairs.
      c.FillRoundRect(w * 0.05f, h * 0.02f, w * 0.9f, h * 0.08f, m * 0.03f, s.color);
      return true;
    case ArtShape::Seat:
      // The ropes start at the canvas's top edge and run behind the seat, which hides their lower
      // ends.
      c.FillRoundRect(w * 0.22f, 0, w * 0.04f, h * 0.8f, 0, dark);
      c.FillRoundRect(w * 0.74f, 0, w * 0.04f, h * 0.8f, 0, dark);
      c.FillRoundRect(w * 0.1f, h * 0.72f, w * 0.8f, h * 0.2f, m * 0.06f, s.color);
      return true;
    case ArtShape::Slide:
      for (int k = 0; k < 5; ++k)
        c.FillRoundRect(w * 0.7f, h * (0.25f + k * 0.15f), w * 0.2f, h * 0.03f, 0, wood);
      c.FillRoundRect(w * 0.68f, h * 0.2f, w * 0.04f, h * 0.8f, 0, wood);
      c.FillRoundRect(w * 0.88f, h * 0.2f, w * 0.04f, h * 0.8f, 0, wood);
      c.FillPolygon({{w * 0.7f, h * 0.2f}, {w * 0.7f, h * 0.32f}, {w * 0.08f, h}, {0, h * 0.92f}},
                    s.color);
      // The platform covers the joint where the ladder rails and the chute meet, so it has to
      // follow them.
      c.FillRoundRect(w * 0.62f, h * 0.15f, w * 0.32f, h * 0.07f, m * 0.02f, dark);
      return true;
    default:
      return false;
  }
}

}  // namespace engine
