/*
 * Picks the row that governs a placement, draws a company from its weights, and turns a table into
 * cache text and back. A lookup goes from RowFor, which tries the country variants through
 * FindRow, to JudgeRow, which does the draw. Rows are read through the virtual List, so the same
 * lookup serves the built-in table. Row pointers, including the one in an AdJudgement, point into
 * the table and are valid only while its list is unchanged.
 */
#include "shop/ads/AdTable.h"

#include <charconv>

#include "engine/Random.h"
#include "foundation/StringCustom.h"

namespace Zorvan {
namespace {

// Must equal the number of fields WriteAdTableCache writes for a row, or every row after the first
// is read from the wrong offset.
constexpr int kFieldsPerRow = 12;
constexpr int kOutsideJapan = 1000;
constexpr int kTaiwan = 2000;

std::string Escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '%') {
      out += "%25";
    } else if (c == ',') {
      out += "%2C";
    } else {
      out += c;
    }
  }
  return out;
}

// Works in one pass and never rereads its output, so an escaped percent sign cannot merge with the
// text after it: "%2C" is stored as "%252C" and comes back as "%2C", not as a comma.
std::string Unescape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "%2C") == 0) {
      out += ',';
      i += 2;
    } else if (text.compare(i, 3, "%25") == 0) {
      out += '%';
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

int ParseInt(const std::string& text) {
  int v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be a number: "12a", an empty field and a value too large for int all give
  // 0.
  return r.ec == std::errc() && r.ptr == text.data() + text.size() ? v : 0;
}

// Empty fields are kept, so "a,,b" gives three parts and the columns stay in place.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(',', start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

AdTable::Status::Status(int id_, int active_, int s1, int s2, int s3, int s4, int s5,
                        std::string t1, std::string t2, std::string t3, std::string t4,
                        std::string t5)
    : id(id_),
      active(active_),
      state01(s1),
      state02(s2),
      state03(s3),
      state04(s4),
      state05(s5),
      string01(std::move(t1)),
      string02(std::move(t2)),
      string03(std::move(t3)),
      string04(std::move(t4)),
      string05(std::move(t5)) {}

int AdTable::Status::Weight(int k) const {
  switch (k) {
    case 1:
      return state01;
    case 2:
      return state02;
    case 3:
      return state03;
    case 4:
      return state04;
    case 5:
      return state05;
    default:
      return 0;
  }
}

const AdTable::Status* AdTable::FindRow(int id) const {
  const auto& rows = List();
  if (!rows) return nullptr;
  for (const auto& row : *rows)
    if (row && row->id == id) return &*row;
  return nullptr;
}

// A variant replaces the base row only if it exists. In the built-in table, placement 15 in Taiwan
// takes row 1015, as there is no 2015, while placement 1 abroad stays on row 1.
const AdTable::Status* AdTable::RowFor(int placement, const std::string& countryCode) const {
  const Status* row = FindRow(placement);
  if (!StringCustom::CompareLikeSize(countryCode, "jp")) {
    if (const Status* abroad = FindRow(placement + kOutsideJapan)) row = abroad;
  }
  if (StringCustom::CompareLikeSize(countryCode, "tw")) {
    if (const Status* taiwan = FindRow(placement + kTaiwan)) row = taiwan;
  }
  return row;
}

AdTableDefault::AdTableDefault() {
  status = true;
  eof = true;
  auto row = [](int id, int s1, int s4, std::string t1, std::string t2 = "") {
    return Status(id, 1, s1, 0, 0, s4, 0, std::move(t1), std::move(t2), "", "", "");
  };
  const std::string& l = link;
  default_ = Rows{
      row(1, 100, 0, ""),
      row(8, 20, 0, ""),
      row(1008, 20, 0, ""),
      row(13, 0, 100, l),
      row(14, 0, 100, l, "新アプリ"),
      row(1014, 0, 100, l, "New App!"),
      row(15, 5, 0, l),
      row(1015, 15, 0, l),
      row(16, 5, 0, l),
      row(1016, 15, 0, l),
      row(17, 5, 0, l),
      row(1017, 15, 0, l),
      row(18, 5, 0, l),
      row(1018, 15, 0, l),
      row(19, 5, 0, l),
      row(1019, 15, 0, l),
  };
}

// Shrinking the mass keeps later weights true percentages. With weights 20 and 30, company 1 wins
// 20 of 100; otherwise company 2 wins 30 of the remaining 80, which is 30 percent overall, and
// half the draws give 0.
AdJudgement JudgeRow(const AdTable::Status* row, engine::Random& random) {
  if (!row || row->active == 0) return {0, row};
  int mass = 100;
  for (int k = 1; k <= 5; ++k) {
    int w = row->Weight(k);
    if (w < 1) continue;
    // A mass used up by weights over 100 leaves nothing to draw from; the earlier weights won.
    if (mass <= 0) break;
    if (random.Range(0, mass) < w) return {k, row};
    mass -= w;
  }
  return {0, row};
}

std::optional<std::string> WriteAdTableCache(const AdTable* table) {
  if (!table || !table->List() || table->List()->empty()) return std::string();
  std::string out;
  for (const auto& row : *table->List()) {
    if (!row) continue;
    for (int n : {row->id, row->active, row->state01, row->state02, row->state03, row->state04,
                  row->state05})
      out += std::to_string(n) + ",";
    for (const std::string* t :
         {&row->string01, &row->string02, &row->string03, &row->string04, &row->string05})
      out += Escape(*t) + ",";
  }
  if (out.empty()) return std::nullopt;
  // Drops the final separator, which would otherwise read as an extra field. An empty last text
  // survives, because the comma before it remains.
  out.pop_back();
  return out;
}

std::shared_ptr<AdTable> ReadAdTableCache(const std::string& text) {
  if (text.empty()) return nullptr;
  std::vector<std::string> f = SplitCommas(text);
  AdTable::Rows rows;
  // Counts whole rows only: 25 fields give two rows and the last field is ignored. Fewer than 12
  // give a table with an empty list, not null.
  for (size_t r = 0; (r + 1) * kFieldsPerRow <= f.size(); ++r) {
    const std::string* x = &f[r * kFieldsPerRow];
    rows.emplace_back(AdTable::Status(ParseInt(x[0]), ParseInt(x[1]), ParseInt(x[2]),
                                      ParseInt(x[3]), ParseInt(x[4]), ParseInt(x[5]),
                                      ParseInt(x[6]), Unescape(x[7]), Unescape(x[8]),
                                      Unescape(x[9]), Unescape(x[10]), Unescape(x[11])));
  }
  return std::make_shared<AdTable>(std::move(rows));
}

}  // namespace Zorvan
