// Text in other encodings turned into UTF-8, how an XML document says what
// its encoding is, and the check that text is UTF-8. The only unit that
// knows the conversion library.
#ifndef PELVIDA_PLATFORM_ENCODING_H_
#define PELVIDA_PLATFORM_ENCODING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelvida::encoding {

// Why bytes could not be decoded: `what` in Hungarian, and the line (from 1)
// where the fault stands, 0 when it has no place in the text.
struct DecodeError {
  std::string what;
  std::size_t line;
};

// The offset of the first byte of `text` that is not part of well-formed
// UTF-8 (overlong forms, surrogates and values past U+10FFFF included), or
// npos when there is none. Any size.
std::size_t find_invalid_utf8(std::string_view text);

// One character of UTF-8 text.
struct Utf8Char {
  std::size_t length;  // in bytes; 0 when the bytes are not well-formed UTF-8
  std::uint32_t code_point;
};

// The character `text` starts with (`text` is not empty). Overlong forms,
// surrogates and values past U+10FFFF are not well-formed.
Utf8Char first_utf8_char(std::string_view text);

// Appends the character `c` (at most U+10FFFF, not a surrogate) to `out` as
// UTF-8.
void append_utf8(std::string& out, char32_t c);

// How many UTF-16 units to_utf8() converts at a time unless told otherwise.
inline constexpr std::size_t kUnitsAtATime = 32768;

// `bytes` in the encoding called `name` (a name or alias such as
// "windows-1250", "ISO-8859-2" or "UTF-16LE"; letter case does not matter),
// as UTF-8. Throws DecodeError for a name it does not know, and for bytes
// that have no character in that encoding or that would make a lone
// surrogate, with the line of the first of them. Any size. The text passes
// through UTF-16 `units_at_a_time` units at a time (at least 2), which only
// tests choose.
std::string to_utf8(std::string_view bytes, const std::string& name,
                    std::size_t units_at_a_time = kUnitsAtATime);

// What the first bytes of an XML document say of its encoding.
struct XmlEncoding {
  std::size_t mark_length;  // the byte-order mark's bytes, 0 without one
  std::string name;         // the encoding; empty for UTF-8
};

// The encoding of the XML document that `bytes` start: its byte-order mark
// decides (UTF-8, UTF-16 or UTF-32, either byte order); else UTF-16 that
// starts "<?" without a mark; else the encoding its XML declaration names
// (as written), "utf-8" and "utf8" in any letter case being UTF-8; else
// UTF-8.
XmlEncoding xml_encoding(std::string_view bytes);

// The XML document `bytes` as UTF-8, its byte-order mark left out, decoded as
// xml_encoding() says. Text that is UTF-8 already is returned as it is, not
// checked. Throws DecodeError as to_utf8() does.
std::string xml_to_utf8(std::string bytes);

}  // namespace pelvida::encoding

#endif  // PELVIDA_PLATFORM_ENCODING_H_
