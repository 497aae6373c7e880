// Slot codes ("K5", "Sz4", "Cs2": a day code and a period digit) and the day
// and period a card of an export stands in.
#ifndef PELVIDA_SEGED_H_
#define PELVIDA_SEGED_H_

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/xml.h"

namespace pelvida {

// The day codes, Monday to Friday; the position is the day index.
inline constexpr std::array<std::string_view, 5> kDayCodes = {"H", "K", "Sz",
                                                              "Cs", "P"};
// The full day names, Monday to Friday.
inline constexpr std::array<std::string_view, 5> kDayNames = {
    "Hétfő", "Kedd", "Szerda", "Csütörtök", "Péntek"};

// Normalises the letter case of a typed slot code: the first character is
// upper-cased and, in a text of exactly three characters, the second
// lower-cased. Everything else stays as typed.
std::string idopont_formazo(std::string_view idp);

// True when `idopont` is a valid slot code: a day code, then a digit 1-7.
// Otherwise prints "HIBA!" and "Nem létező időpont!" and returns false.
bool idopont_ell(std::string_view idopont, Console& console);

// The (nap_idx, ora_idx) of a valid slot code.
std::pair<int, int> get_nap_ora_idx(std::string_view idopont);

// How a report names the period of a valid slot code: the day code, one
// space and the period ("K 5"), or for a double period the period and the
// next one ("K 5-6").
std::string idopont_cimke(std::string_view idopont, bool dupla);

// A sort key ordering valid slot codes by day, then by period.
std::string idopontot_rendez(std::string_view item);

// The value of a decimal whole number: one or more ASCII digits and nothing
// else (leading zeros allowed). nullopt for anything else or for a value
// beyond `limit`.
std::optional<long> whole_number(std::string_view text, long limit = 1000000);

// The day index of a card: the position of the first "1" of `days` when it
// is among the first five characters; when `days` is empty, `day` read as a
// whole number 0-4 (the older export layout). nullopt when the card has no
// school day.
std::optional<int> card_nap_idx(std::string_view days, std::string_view day);

// The same for a card element whose `days` is already read: its `day` is
// read only when `days` is empty, the one case it counts.
std::optional<int> card_nap_idx(const xml::Element& card, std::string_view days);

// Calls `visit` with every piece of `text` between separators, in order,
// trimming nothing: two separators in a row give an empty piece between
// them, and "" gives one empty piece. Builds no list.
template <typename Visit>
void for_each_piece(std::string_view text, char separator, Visit visit) {
  for (;;) {
    std::size_t at = text.find(separator);
    visit(text.substr(0, at));
    if (at == std::string_view::npos) return;
    text.remove_prefix(at + 1);
  }
}

// The pieces for_each_piece visits, as a list.
std::vector<std::string_view> split_at(std::string_view text, char separator);

}  // namespace pelvida

#endif  // PELVIDA_SEGED_H_
