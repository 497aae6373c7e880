// Small text helpers the units share: cutting a text at a separator, reading
// a decimal whole number, a name made safe to print, quoting a name inside a
// sentence.
#ifndef PELVIDA_UTIL_H_
#define PELVIDA_UTIL_H_

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida {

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

// `texts` joined by ", ", as lists of names are shown ("9.A, 9.B").
std::string comma_joined(std::span<const std::string> texts);

// The value of a decimal whole number: one or more ASCII digits and nothing
// else (leading zeros allowed). nullopt for anything else or for a value
// beyond `limit`.
inline std::optional<long> whole_number(std::string_view text, long limit) {
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

// A control character at the start of a UTF-8 text: a C0 control (tab, line
// feed and carriage return among them), DEL or U+0080-U+009F, any of which
// would move a terminal's cursor or start one of its control sequences.
struct ControlCharacter {
  char32_t code_point;
  std::size_t length;  // in bytes
};
// The control character `text` starts with; nullopt when it starts with
// none, or is empty.
std::optional<ControlCharacter> control_character_at(std::string_view text);

// `text` as the program shows a name or code read from an export, or any
// other text from outside (a report quoting a file's bytes, an argument):
// each control character (see ControlCharacter), and each byte that is not
// part of well-formed UTF-8, becomes U+FFFD; everything else stays as it is.
std::string printable_text(std::string_view text);

// `text` with its ASCII letters in lower case; every other byte as it is.
std::string ascii_lower(std::string_view text);

// `text` as a name inside a Hungarian sentence: „text”.
std::string quoted(std::string_view text);

// The definite article before `word` in a Hungarian sentence: "az" when it
// starts with a vowel, else "a" (a digit or a sign counts as a consonant);
// "Az" and "A" at the start of a sentence.
std::string_view definite_article(std::string_view word, bool sentence_start = false);

}  // namespace pelvida

#endif  // PELVIDA_UTIL_H_
