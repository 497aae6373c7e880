// Text as characters: Unicode case mapping, length and display width of UTF-8
// strings, and Hungarian alphabetical order. Bytes that are not valid UTF-8
// are kept as they are and count as one character each, so no input can
// make these fail.
#ifndef PELVIDA_PLATFORM_UNICODE_H_
#define PELVIDA_PLATFORM_UNICODE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida::unicode {

// Full upper-case mapping of the whole text ("ö" -> "Ö", "ß" -> "SS").
std::string to_upper(std::string_view text);

// Full lower-case mapping of the whole text ("HÉTFŐ" -> "hétfő"). A final
// Greek sigma is lowered as any other.
std::string to_lower(std::string_view text);

// Full upper-case / lower-case mapping of one character (as split_chars()
// gives it).
std::string char_to_upper(std::string_view character);
std::string char_to_lower(std::string_view character);

// The text cut into its characters (code points), in order.
std::vector<std::string_view> split_chars(std::string_view text);

// Number of characters (code points), not bytes.
std::size_t length_in_chars(std::string_view text);

// Columns the text takes on a terminal: East Asian wide and full-width
// characters two, combining marks and format characters none, others one.
std::size_t display_width(std::string_view text);

// Whether `a` comes before `b` in Hungarian alphabetical order, as ICU's
// collation for "hu" orders them: accents tell apart only words otherwise
// alike ("ÁRP" before "BAL", "ÓDO" before "OLA"), "cs", "sz", "zs" and the
// like are letters of their own ("CZA" before "CSA", "SÜT" before "SZA"),
// case last. Texts it orders alike (a byte that is not UTF-8 is taken for
// U+FFFD) are ordered by their bytes, so that the order is total. Without
// the collation data it orders by bytes.
bool hungarian_less(std::string_view a, std::string_view b);

}  // namespace pelvida::unicode

#endif  // PELVIDA_PLATFORM_UNICODE_H_
