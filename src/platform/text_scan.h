// One pass over an export's text before it is parsed: whether the text is
// well-formed UTF-8, the characters XML does not allow in it, the character
// references to such characters, and where its lines end.
#ifndef PELVIDA_PLATFORM_TEXT_SCAN_H_
#define PELVIDA_PLATFORM_TEXT_SCAN_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pelvida::text_scan {

// Whether XML 1.0 allows the character `c` in a document.
bool allowed_char(std::uint32_t c);

// A character XML does not allow, and where it stands in the text.
struct Refused {
  std::size_t offset;        // of its first byte, or of its reference's "&"
  std::uint32_t code_point;  // 0x110000: a reference to no character
};

// What delimits a text that the parser decodes: text between tags runs up
// to the next "<", an attribute value up to its closing quote.
enum class Delimiter { kOpenAngle, kDoubleQuote, kSingleQuote };

// A well-formed character reference ("&#27;", "&#x1B;") to a character XML
// does not allow. It counts only where the parser decodes it, in text or an
// attribute value; in a comment, a CDATA section, a processing instruction
// or the DOCTYPE it is mere text. Which it is, only the parse shows: the
// scan notes such references, and where each delimiter last stood before
// each of them.
struct Reference {
  Refused refused;
  // The offset of the last "<", '"' and "'" before the reference, or npos.
  std::size_t last_delimiter[3];

  // Whether the reference stands inside a decoded text that starts at
  // `start` (before the reference) and runs up to the first `delimiter`
  // after it.
  bool inside(std::size_t start, Delimiter delimiter) const {
    const std::size_t last = last_delimiter[static_cast<int>(delimiter)];
    return last == std::string_view::npos || last < start;
  }
};

// What the pass finds.
struct Scan {
  // The first byte that is not part of well-formed UTF-8, or npos. The pass
  // stops there: what follows is not looked at.
  std::size_t bad_utf8 = std::string_view::npos;
  std::optional<Refused> raw;         // the first character XML does not allow
  // The first such reference after each place where a decoded text may
  // start (the text's start, and after each ">", '"' and "'"), in text
  // order: the first reference inside any decoded text is among them,
  // however many references follow it.
  std::vector<Reference> references;
  std::vector<std::size_t> line_ends; // the offsets of the "\n"s

  // The line (from 1) of the byte at `offset`.
  std::size_t line_of(std::size_t offset) const;
};

// The pass over `text`, UTF-8 as it is meant to be. Linear in its size,
// however many references it holds.
Scan scan(std::string_view text);

}  // namespace pelvida::text_scan

#endif  // PELVIDA_PLATFORM_TEXT_SCAN_H_
