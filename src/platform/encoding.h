// Text in other encodings turned into UTF-8, and the check that text is
// UTF-8. The only unit that knows the conversion library.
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

// `bytes` in the encoding called `name` (a name or alias such as
// "windows-1250", "ISO-8859-2" or "UTF-16LE"; letter case does not matter),
// as UTF-8. Throws DecodeError for a name it does not know, and for bytes
// that have no character in that encoding or that would make a lone
// surrogate, with the line of the first of them. Any size.
std::string to_utf8(std::string_view bytes, const std::string& name);

}  // namespace pelvida::encoding

#endif  // PELVIDA_PLATFORM_ENCODING_H_
