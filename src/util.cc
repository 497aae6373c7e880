/*
 * Works on the bytes of UTF-8 texts without locale-dependent functions. The most involved path is
 * printable_text: it consumes a text from the front, asks control_character_at about the next
 * bytes and then the UTF-8 decoder, and copies or replaces what they report. The other functions
 * stand alone, and nothing is kept between calls.
 */
#include "util.h"

#include "platform/encoding.h"

namespace pelvida {

// The pieces are views into the caller's characters, so the storage behind `text` must outlive the
// returned list.
std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for_each_piece(text, separator, [&](std::string_view piece) { pieces.push_back(piece); });
  return pieces;
}

std::optional<ControlCharacter> control_character_at(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Plain char may be signed, and a byte such as 0xC2 would then compare as a negative number.
  const auto byte = static_cast<unsigned char>(text[0]);
  if (byte < 0x20 || byte == 0x7F) return ControlCharacter{byte, 1};
  // U+0080-U+009F: C2 80 to C2 9F.
  if (byte == 0xC2 && text.size() > 1) {
    const auto next = static_cast<unsigned char>(text[1]);
    if (next >= 0x80 && next <= 0x9F) return ControlCharacter{next, 2};
  }
  return std::nullopt;
}

std::string printable_text(std::string_view text) {
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    std::size_t length = 1;
    // Controls are tested before the decoder because C2 85 is well-formed UTF-8 and would
    // otherwise be copied through; its two bytes become one U+FFFD.
    if (std::optional<ControlCharacter> control = control_character_at(text)) {
      shown += kReplacement;
      length = control->length;
    } else if (static_cast<unsigned char>(text[0]) < 0x80) {
      shown += text[0];
    } else if (const encoding::Utf8Char c = encoding::first_utf8_char(text); c.length > 0) {
      shown += text.substr(0, c.length);
      length = c.length;
    } else {
      shown += kReplacement;  // a byte of no character
    }
    text.remove_prefix(length);
  }
  return shown;
}

std::string comma_joined(std::span<const std::string> texts) {
  std::string joined;
  for (std::size_t i = 0; i < texts.size(); ++i) (joined += i == 0 ? "" : ", ") += texts[i];
  return joined;
}

std::string ascii_lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string quoted(std::string_view text) { return "„" + std::string(text) + "”"; }

std::string_view definite_article(std::string_view word, bool sentence_start) {
  // The vowels: ASCII, and the accented ones in UTF-8.
  static constexpr std::string_view kVowels[] = {
      "a", "e", "i", "o", "u", "A", "E", "I", "O", "U", "á", "é", "í", "ó", "ö", "ő", "ú",
      "ü", "ű", "Á", "É", "Í", "Ó", "Ö", "Ő", "Ú", "Ü", "Ű"};
  bool vowel = false;
  // The whole encoded letter has to match, so a lone C3 byte, which begins "á", gets "a", as does
  // an empty word.
  for (std::string_view each : kVowels) vowel = vowel || word.starts_with(each);
  if (sentence_start) return vowel ? "Az" : "A";
  return vowel ? "az" : "a";
}

}  // namespace pelvida
