/*
 * Works on slot codes as text: a typed line is put into standard letter case, checked, then split
 * into its day part and last character to give grid indexes, labels and sort keys. Asking for a
 * code runs the first two steps and returns the result, or nothing after printing why. Indexing
 * and labels rely on a code that has already passed the check.
 */
#include "seged.h"

#include <ostream>
#include <utility>
#include <vector>

#include "platform/unicode.h"
#include "util.h"

namespace pelvida {

std::string idopont_formazo(std::string_view idp) {
  std::vector<std::string_view> chars = unicode::split_chars(idp);
  if (chars.empty()) return std::string();
  // Upper-casing can give more than one character: "ßz4" becomes "SSz4". The length test below
  // counts the typed characters, not those in out.
  std::string out = unicode::char_to_upper(chars[0]);
  std::size_t rest = 1;
  // A two-letter day with its digit has three characters, so "SZ4" becomes "Sz4"; in "K5" the
  // second character is the digit and is copied as typed.
  if (chars.size() == 3) {
    out += unicode::char_to_lower(chars[1]);
    rest = 2;
  }
  for (std::size_t i = rest; i < chars.size(); ++i) out += chars[i];
  return out;
}

namespace {

// The day part and period digit of a code: all characters but the last, and
// the last.
std::pair<std::string_view, std::string_view> split_code(std::string_view code) {
  // Splitting by characters keeps a last character of several bytes whole. "H" alone gives an
  // empty day, with "H" in the digit's place.
  std::vector<std::string_view> chars = unicode::split_chars(code);
  if (chars.empty()) return {std::string_view(), std::string_view()};
  std::string_view last = chars.back();
  return {code.substr(0, code.size() - last.size()), last};
}

}  // namespace

bool idopont_ell(std::string_view idopont, console::Console& console) {
  auto [day, digit] = split_code(idopont);
  bool day_ok = day_of_code(day).has_value();
  // The digit must be a single byte, so a full-width 5 fails. "Sz10" splits into "Sz1" and "0",
  // and neither part is valid.
  bool digit_ok = digit.size() == 1 && digit[0] >= '1' && digit[0] <= '7';
  if (day_ok && digit_ok) return true;
  console.out() << "HIBA!\nNem létező időpont!\n";
  return false;
}

// The code must not be empty, as digit[0] is read without a test. "Sz4" gives day 2 and period '4'
// - '1' = 3, both counted from zero.
SlotIndex get_nap_ora_idx(std::string_view idopont) {
  auto [day, digit] = split_code(idopont);
  // A code that is not valid gets the day past Friday.
  return {day_of_code(day).value_or(kDays), digit[0] - '1'};
}

std::vector<std::string> all_slot_codes() {
  std::vector<std::string> codes;
  codes.reserve(static_cast<std::size_t>(kDays * kMorningPeriods));
  for (int nap_idx = 0; nap_idx < kDays; ++nap_idx)
    for (int ora_idx = 0; ora_idx < kMorningPeriods; ++ora_idx)
      codes.push_back(slot_code(nap_idx, ora_idx));
  return codes;
}

std::string idopont_cimke(std::string_view idopont, bool dupla) {
  auto [day, digit] = split_code(idopont);
  // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict), wrongly, on
  // concatenating std::string temporaries here.
  std::string label(day);
  label += ' ';
  label += digit;
  if (dupla) {
    label += '-';
    label += std::to_string(digit[0] - '0' + 1);
  }
  return label;
}

std::optional<std::string> idopontot_kerdez(console::Console& console, std::string_view what,
                                            bool dupla, const SlotClock& clock) {
  std::string prompt;
  if (dupla) {
    console.out() << "Melyik DUPLA órában keressek szabad " << what << "?\n";
    prompt = "A duplaórának CSAK AZ ELSŐ óráját add meg! (pl: K5, Sz4, Cs2)\t";
  } else {
    prompt = "Melyik órában keressek szabad ";
    prompt += what;
    prompt += "? (pl: K5, Sz4, Cs2)\t";
  }
  const std::string line = ask(console, prompt);
  // A cut line is not taken for the word even if what is left of it reads "most"; it goes on to
  // the code check.
  if (!console.line_was_cut() && ascii_lower(line) == "most") {
    CurrentSlot now = current_slot(clock.times, clock.now());
    if (!now.problem.empty()) {
      console.out() << "HIBA!\n" << now.problem << "\n";
      return std::nullopt;
    }
    return now.code;
  }
  std::string idopont = idopont_formazo(line);
  if (!idopont_ell(idopont, console)) return std::nullopt;
  return idopont;
}

std::string valasz_fejlec(std::string_view idopont, bool dupla, std::string_view what) {
  std::string header = "\n";
  header += idopont_cimke(idopont, dupla);
  header += ". órában szabad ";
  header += what;
  header += ":\n";
  return header;
}

// The first letter is enough to tell the days apart, and the rank replaces it because letter order
// would put "Cs" before "H". "Sz5" gives "35"; "P" and unknown letters rank 5, and an empty item
// gives "5" alone.
std::string idopontot_rendez(std::string_view item) {
  char day_key = '5';
  switch (item.empty() ? '\0' : item.front()) {
    case 'H': day_key = '1'; break;
    case 'K': day_key = '2'; break;
    case 'S': day_key = '3'; break;
    case 'C': day_key = '4'; break;
    default: break;
  }
  std::string key(1, day_key);
  if (!item.empty()) key += split_code(item).second;
  return key;
}

}  // namespace pelvida
