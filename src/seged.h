// Slot codes ("K5", "Sz4", "Cs2": a day code and a period digit): normalising,
// checking, indexing and ordering them.
#ifndef PELVIDA_SEGED_H_
#define PELVIDA_SEGED_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "days.h"
#include "period_times.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "slot.h"

namespace pelvida {

// Normalises the letter case of a typed slot code: the first character is
// upper-cased and, in a text of exactly three characters, the second
// lower-cased. Everything else stays as typed.
std::string idopont_formazo(std::string_view idp);

// True when `idopont` is a valid slot code: a day code exactly as written
// (day_of_code), then a digit 1-7.
// Otherwise prints "HIBA!" and "Nem létező időpont!" and returns false.
bool idopont_ell(std::string_view idopont, console::Console& console);

// The grid place (nap_idx, ora_idx) of a valid slot code.
SlotIndex get_nap_ora_idx(std::string_view idopont);

// Every valid slot code, in week order: H1-H7, K1-K7, ..., P1-P7.
std::vector<std::string> all_slot_codes();

// How a report names the period of a valid slot code: the day code, one
// space and the period ("K 5"), or for a double period the period and the
// next one ("K 5-6").
std::string idopont_cimke(std::string_view idopont, bool dupla);

// What the word "most" (now) at a slot-code prompt is read by: the times of
// the periods, and the clock.
struct SlotClock {
  PeriodTimes times{};
  clock::Now now = clock::local_now;
};

// Asks for the slot code of a search for a free `what` ("tanárt", "termet"):
// the prompt "Melyik órában keressek szabad <what>? (pl: K5, Sz4, Cs2)" and a
// tab, or for a double period the line "Melyik DUPLA órában keressek szabad
// <what>?" and a prompt for its first period. Gives the normalised code when
// it is valid; nullopt once idopont_ell has reported it. The line "most"
// (its ASCII letters in any case, nothing around it) stands for the code of
// the period under way, or next, by `clock` (see current_slot); when there
// is none, "HIBA!" and the reason are printed, and nullopt given.
std::optional<std::string> idopontot_kerdez(console::Console& console, std::string_view what,
                                            bool dupla, const SlotClock& clock = {});

// The line over a search's answer: an empty line, then "K 5. órában szabad
// <what>:" (for a double period "K 5-6. ...").
std::string valasz_fejlec(std::string_view idopont, bool dupla, std::string_view what);

// A sort key ordering valid slot codes by day, then by period.
std::string idopontot_rendez(std::string_view item);

}  // namespace pelvida

#endif  // PELVIDA_SEGED_H_
