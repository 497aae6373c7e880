// A school's own settings: the optional file "asc/kivetelek.txt" beside the
// exports replaces the built-in lists of the teachers and rooms that the
// searches leave out, and in a timetable of several weeks names a day of the
// cycle's first week, by which a date's week is known.
//
//   # Akiket és amiket a keresések kihagynak
//   tanárok = ANB, BKR, CSZ
//   termek = díszt, U, Eb, Kt
//   első hét = 2026-09-01
#ifndef PELVIDA_KIVETELEK_H_
#define PELVIDA_KIVETELEK_H_

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "calendar.h"
#include "key_hash.h"
#include "platform/file.h"

namespace pelvida {

inline constexpr const char* kKivetelekPath = "asc/kivetelek.txt";

// One list of names in force: the names in the order written, which is the
// order they are shown in, and a hashed set of them, which a search asks
// once for each teacher or room.
class NameList {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;
  using iterator = const_iterator;

  NameList() = default;
  // The names of `names`, in their order (a name written twice is there
  // twice).
  explicit NameList(std::vector<std::string> names);
  NameList(std::initializer_list<std::string_view> names);

  // Whether `name` is on the list; compared exactly, letter case too.
  bool contains(std::string_view name) const { return set_.find(name) != set_.end(); }

  // The names in the order written; what shows the list reads it so.
  const std::vector<std::string>& names() const { return names_; }
  operator const std::vector<std::string>&() const { return names_; }
  const_iterator begin() const { return names_.begin(); }
  const_iterator end() const { return names_.end(); }
  std::size_t size() const { return names_.size(); }
  bool empty() const { return names_.empty(); }

  friend bool operator==(const NameList& a, const NameList& b) { return a.names_ == b.names_; }
  friend bool operator==(const NameList& a, const std::vector<std::string>& b) {
    return a.names_ == b;
  }

 private:
  std::vector<std::string> names_;
  std::unordered_set<std::string, KeyHash, std::equal_to<>> set_;
};

// The settings in force: the exclusion lists, each in the order it is
// shown, and the first week of the cycle.
struct Kivetelek {
  NameList tanarok;  // teacher short codes
  NameList termek;   // room short names
  // A day of the first week of a timetable of several weeks ("első hét"),
  // from which the week of a date is counted (cycle_week); nullopt when the
  // file names none. A timetable of one week has no use for it.
  std::optional<Date> elso_het = {};
};

// The built-in lists: what the searches leave out when asc/kivetelek.txt does
// not name a list. This unit is their home; the searches take the lists in
// force (Kivetelek) and know nothing of where those came from.
namespace kivetelek {
// Teachers never offered as free; every free-teacher report names them all.
inline constexpr std::array<std::string_view, 19> TANAR_KIVETELEK = {
    "ANB", "BKR", "CSZ", "DLM", "EGY", "FHT", "GKS", "HJN", "IVK", "JÓZ",
    "KLT", "LMR", "MNB", "NSZ", "ORK", "PTE", "RVZ", "SZT", "TKM"};
// Short names of the rooms the free-room searches never offer (compared
// exactly).
inline constexpr std::array<std::string_view, 2> TEREM_KIVETELEK = {"díszt", "U"};
}  // namespace kivetelek

// Whether `name` (a teacher's code or a room's short name) is on `list`, one
// of the lists in force; compared exactly, letter case too. A hashed lookup,
// however long the list.
inline bool is_excluded(std::string_view name, const NameList& list) {
  return list.contains(name);
}

// The built-in lists, kivetelek::TANAR_KIVETELEK and
// kivetelek::TEREM_KIVETELEK, as the searches take them.
const NameList& beepitett_tanar_kivetelek();
const NameList& beepitett_terem_kivetelek();

// Both built-in lists.
Kivetelek beepitett_kivetelek();

// The first fault of a file: its line (from 1) and what is wrong there, in
// Hungarian ("ismeretlen kulcs: „szobák”").
struct KivetelekHiba {
  std::size_t sor;
  std::string ok;
};

// The settings that the text of the file puts in force over `alap`. A line
// "tanárok = ..." or "termek = ..." replaces that list with the names it
// separates by commas (an empty value: no one); "első hét = YYYY-MM-DD" sets
// the first week (read_date). A key the file does not name keeps its
// setting from `alap`. Spaces and tabs around keys, names and the date are
// trimmed and empty names dropped; names are kept as written. Empty lines and
// lines starting with "#" count for nothing; a byte-order mark at the start
// and "\r\n" line ends are accepted. A line that is not UTF-8, holds a
// control character other than tab (C0, DEL or C1; a "\r" that does not end
// the line among them), has no "=", names an unknown key or a key already
// given, or gives the first week a text that is not a date or a date that
// does not exist, is a fault.
std::variant<Kivetelek, KivetelekHiba> kivetelek_elemzese(std::string_view text,
                                                          Kivetelek alap);

// The report's line for a fault of the file at `path`:
// Az "asc/kivetelek.txt" fájl hibás: ismeretlen kulcs: „szobák” (3. sor).
std::string kivetelek_hiba_szovege(const std::string& path, const KivetelekHiba& hiba);

// The lists in force for a run: the file kKivetelekPath, read through `load`,
// over the built-in lists; the built-in lists when there is no such file.
// Throws file::Unreadable, whose message is the report's line, when the
// file cannot be read or has a fault.
Kivetelek kivetelek_beolvasasa(const file::LoadFile& load);

}  // namespace pelvida

#endif  // PELVIDA_KIVETELEK_H_
