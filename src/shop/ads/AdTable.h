#pragma once
// The ad table: one row per placement and country variant, saying whether the placement shows
// anything and, as weights in percent, which company of the slot's ad type serves it. It comes
// from the game server, is cached in the preferences for the next start, and falls back to a
// built-in table when nothing was ever cached.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ResetForTests.h"

namespace engine {
class Random;
}

namespace Zorvan {

class AdTable {
 public:
  struct Status {
    int id = 0;
    int active = 0;
    int state01 = 0, state02 = 0, state03 = 0, state04 = 0, state05 = 0;
    std::string string01, string02, string03, string04, string05;

    Status() = default;
    Status(int id_, int active_, int s1, int s2, int s3, int s4, int s5, std::string t1,
           std::string t2, std::string t3, std::string t4, std::string t5);
    // The k-th weight, k from 1 to 5.
    int Weight(int k) const;
    template <class V>
    void Fields(V& v) {
      v("id", id);
      v("active", active);
      v("state01", state01);
      v("state02", state02);
      v("state03", state03);
      v("state04", state04);
      v("state05", state05);
      v("string01", string01);
      v("string02", string02);
      v("string03", string03);
      v("string04", string04);
      v("string05", string05);
    }
  };
  // Rows may be absent (a null in the reply); the whole list may be absent too.
  using Rows = std::vector<std::optional<Status>>;

  std::optional<Rows> list;
  bool status = false;
  bool eof = false;

  AdTable() = default;
  explicit AdTable(Rows rows) { SetList(std::move(rows)); }
  virtual ~AdTable() = default;

  virtual const std::optional<Rows>& List() const { return list; }
  virtual void SetList(std::optional<Rows> rows) { list = std::move(rows); }

  template <class V>
  void Fields(V& v) {
    v("list", list);
    v("status", status);
    v("eof", eof);
  }

  // The row that decides a placement on a device of that country: the base row, replaced by
  // the +1000 row outside Japan and by the +2000 row in Taiwan when those exist.
  const Status* RowFor(int placement, const std::string& countryCode) const;
  // The first present row whose id is exactly `id`.
  const Status* FindRow(int id) const;
};

// The table used until the server has answered once: 16 rows, every other placement off.
class AdTableDefault : public AdTable {
 public:
  AdTableDefault();
  const std::optional<Rows>& List() const override { return list ? list : default_; }

  // The page the in-house adverts promote (a setting); read when a default table is made.
  static inline std::string link;

 private:
  std::optional<Rows> default_;
};
inline engine::ResetForTests resetAdTableLink([] { AdTableDefault::link.clear(); });

// The weighted draw over a placement's row: company 1 to 5, or 0 for nothing. Each weight of 1
// or more draws once over the mass that is left, so company k wins with its weight in percent.
struct AdJudgement {
  int company = 0;
  const AdTable::Status* row = nullptr;
};
AdJudgement JudgeRow(const AdTable::Status* row, engine::Random& random);

// The cache text: the twelve fields of every present row, joined by commas. Texts have their
// commas and percent signs escaped, so a link or caption with a comma survives the round trip.
// No list or an empty one writes the empty text; a list of absent rows only writes nothing
// (none), so the stored text stays.
std::optional<std::string> WriteAdTableCache(const AdTable* table);
// None for an empty text (the caller uses the built-in table). Fields past the last whole row
// are dropped; a number that does not parse reads 0.
std::shared_ptr<AdTable> ReadAdTableCache(const std::string& text);

}  // namespace Zorvan
