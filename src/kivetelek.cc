/*
 * Turns the text of the settings file into a Kivetelek, or into the first fault met on the way.
 * kivetelek_beolvasasa() loads the text and passes it to kivetelek_elemzese() with a copy of the
 * built-in lists, which the parser overwrites setting by setting. A fault comes back as a
 * KivetelekHiba in the variant; the loading function, not the parser, turns it into an exception,
 * worded by kivetelek_hiba_szovege(). The built-in lists are made on first use and shared from
 * then on.
 */
#include "kivetelek.h"

#include <utility>

#include "platform/encoding.h"
#include "platform/file.h"
#include "util.h"

namespace pelvida {
namespace {

// The result is a view into the same characters, valid as long as they are; a text of blanks alone
// comes back empty.
std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The first control character of a line of valid UTF-8, tab aside (see
// ControlCharacter); -1 when there is none. A name holding one would reach
// the terminal as it is, in the footer of every answer.
long control_character(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i)
    if (std::optional<ControlCharacter> control = control_character_at(line.substr(i));
        control && control->code_point != '\t')
      return static_cast<long>(control->code_point);
  // 0 could not stand for "none", since a NUL is reported as code point 0; the caller therefore
  // tests for >= 0.
  return -1;
}

// "U+001B": a code point as the Unicode standard writes it.
std::string code_point(long value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "U+0000";
  // Fills the digits from the right, four bits at a time: 0x1B puts B last and 1 before it, and
  // the two zeros in front stay.
  for (int digit = 0; digit < 4; ++digit)
    text[text.size() - 1 - digit] = kHex[(value >> (4 * digit)) & 0xF];
  return text;
}

}  // namespace

// The set is filled from names_, not from the moved-from parameter, so names_ must stay declared
// before set_. The set owns copies of its strings, so a copied or moved list needs no repair.
NameList::NameList(std::vector<std::string> names)
    : names_(std::move(names)), set_(names_.begin(), names_.end()) {}

NameList::NameList(std::initializer_list<std::string_view> names)
    : NameList(std::vector<std::string>(names.begin(), names.end())) {}

const NameList& beepitett_tanar_kivetelek() {
  // Built once, on the first call; the reference returned stays good for the rest of the run.
  static const NameList list(std::vector<std::string>(kivetelek::TANAR_KIVETELEK.begin(),
                                                      kivetelek::TANAR_KIVETELEK.end()));
  return list;
}

const NameList& beepitett_terem_kivetelek() {
  static const NameList list(std::vector<std::string>(kivetelek::TEREM_KIVETELEK.begin(),
                                                      kivetelek::TEREM_KIVETELEK.end()));
  return list;
}

Kivetelek beepitett_kivetelek() {
  return Kivetelek{beepitett_tanar_kivetelek(), beepitett_terem_kivetelek()};
}

// `alap` is taken by value and edited in place; on a fault it is dropped, so a caller never sees
// settings applied halfway.
std::variant<Kivetelek, KivetelekHiba> kivetelek_elemzese(std::string_view text,
                                                          Kivetelek alap) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  bool tanarok_given = false;
  bool termek_given = false;
  bool elso_het_given = false;
  std::size_t sor = 0;
  while (!text.empty()) {
    ++sor;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // On a last line without "\n", end is npos, and npos + 1 would wrap to 0: nothing would be
    // removed and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Takes off one "\r" at most; a second one stays and is reported as a control character.
    if (line.ends_with('\r')) line.remove_suffix(1);

    // Both checks come before comments are skipped, so a bad byte in a comment is a fault too, and
    // control_character() gets the valid UTF-8 it expects.
    if (encoding::find_invalid_utf8(line) != std::string_view::npos)
      return KivetelekHiba{sor, "a szöveg nem UTF-8 kódolású"};
    if (long control = control_character(line); control >= 0)
      return KivetelekHiba{sor, "tiltott vezérlőkarakter: " + code_point(control)};
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    // The first "=" divides the line, so "termek = A=B" gives the name "A=B".
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return KivetelekHiba{sor, "hiányzik az egyenlőségjel"};
    std::string_view key = trim(line.substr(0, equals));
    std::string_view value = line.substr(equals + 1);
    // Stays null for "első hét", which is how the code below knows to read a date instead of
    // names.
    NameList* list = nullptr;
    bool* given = nullptr;
    if (key == "tanárok") {
      list = &alap.tanarok, given = &tanarok_given;
    } else if (key == "termek") {
      list = &alap.termek, given = &termek_given;
    } else if (key == "első hét") {
      given = &elso_het_given;
    } else if (key.empty()) {
      return KivetelekHiba{sor, "hiányzik a kulcs az egyenlőségjel elől"};
    } else {
      return KivetelekHiba{sor, "ismeretlen kulcs: " + quoted(key)};
    }
    if (*given)
      return KivetelekHiba{
          sor, std::string(definite_article(key)) + " " + quoted(key) + " kulcs már szerepelt"};
    *given = true;

    if (!list) {
      const std::string_view date = trim(value);
      const std::variant<Date, DateProblem> read = read_date(date);
      if (const DateProblem* problem = std::get_if<DateProblem>(&read))
        return KivetelekHiba{sor, (*problem == DateProblem::kNotADate
                                       ? "nem ÉÉÉÉ-HH-NN alakú: "
                                       : "nem létező dátum: ") +
                                      quoted(date)};
      alap.elso_het = std::get<Date>(read);
      continue;
    }
    std::vector<std::string> names;
    // Cuts at each comma until none is left: ",ABC,, DEF ," makes five pieces, of which "ABC" and
    // "DEF" are kept. With no piece kept, the empty vector still replaces the list.
    for (;;) {
      std::size_t comma = value.find(',');
      std::string_view name = trim(value.substr(0, comma));
      if (!name.empty()) names.emplace_back(name);
      if (comma == std::string_view::npos) break;
      value.remove_prefix(comma + 1);
    }
    *list = NameList(std::move(names));
  }
  return alap;
}

std::string kivetelek_hiba_szovege(const std::string& path, const KivetelekHiba& hiba) {
  return "Az \"" + path + "\" fájl hibás: " + hiba.ok + " (" + std::to_string(hiba.sor) +
         ". sor).";
}

Kivetelek kivetelek_beolvasasa(const file::LoadFile& load) {
  std::string text;
  try {
    text = load(kKivetelekPath);
  } catch (const file::Missing&) {
    return beepitett_kivetelek();  // the file is optional
  }
  auto result = kivetelek_elemzese(text, beepitett_kivetelek());
  if (auto* hiba = std::get_if<KivetelekHiba>(&result))
    throw file::Unreadable{kivetelek_hiba_szovege(kKivetelekPath, *hiba)};
  return std::get<Kivetelek>(std::move(result));
}

}  // namespace pelvida
