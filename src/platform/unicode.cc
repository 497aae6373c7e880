#include "platform/unicode.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace pelvida::unicode {
namespace {

// Calls `visit(bytes, code_point)` for each character; code_point is negative
// for a byte that is not part of valid UTF-8.
template <typename Visit>
void for_each_char(std::string_view text, Visit visit) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  // 64-bit positions: a text may be longer than ICU's own int32_t lengths.
  const auto length = static_cast<int64_t>(text.size());
  int64_t i = 0;
  while (i < length) {
    int64_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) i = start + 1;  // one bad byte at a time
    visit(text.substr(static_cast<std::size_t>(start),
                      static_cast<std::size_t>(i - start)),
          c);
  }
}

using CaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t,
                                const char*, UErrorCode*);

void append_mapped(std::string& out, std::string_view bytes, UChar32 c,
                   CaseMapping map) {
  if (c < 0) {
    out.append(bytes);
    return;
  }
  UChar source[2];
  int32_t source_length = 0;
  UBool unused = false;
  U16_APPEND(source, source_length, 2, c, unused);
  (void)unused;
  UChar mapped[16];
  UErrorCode status = U_ZERO_ERROR;
  int32_t mapped_length = map(mapped, 16, source, source_length, "", &status);
  if (U_FAILURE(status)) {
    out.append(bytes);
    return;
  }
  char utf8[64];
  int32_t utf8_length = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(utf8, sizeof utf8, &utf8_length, mapped, mapped_length, &status);
  if (U_FAILURE(status)) {
    out.append(bytes);
    return;
  }
  out.append(utf8, static_cast<std::size_t>(utf8_length));
}

// The Hungarian collator, made once; null without its data.
const icu::Collator* hungarian_collator() {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale("hu"), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return collator.get();
}

std::string map_chars(std::string_view text, CaseMapping map) {
  std::string out;
  out.reserve(text.size());
  for_each_char(text, [&](std::string_view bytes, UChar32 c) {
    append_mapped(out, bytes, c, map);
  });
  return out;
}

}  // namespace

// The root locale's full upper-case mapping is the same character by
// character as over the whole string, so mapping per character keeps invalid
// bytes intact without changing any valid text.
std::string to_upper(std::string_view text) { return map_chars(text, u_strToUpper); }

std::string to_lower(std::string_view text) { return map_chars(text, u_strToLower); }

std::string char_to_upper(std::string_view character) {
  return map_chars(character, u_strToUpper);
}

std::string char_to_lower(std::string_view character) {
  return map_chars(character, u_strToLower);
}

std::vector<std::string_view> split_chars(std::string_view text) {
  std::vector<std::string_view> chars;
  for_each_char(text, [&](std::string_view bytes, UChar32) { chars.push_back(bytes); });
  return chars;
}

std::size_t length_in_chars(std::string_view text) {
  std::size_t count = 0;
  for_each_char(text, [&](std::string_view, UChar32) { ++count; });
  return count;
}

std::size_t display_width(std::string_view text) {
  // ASCII, the codes and most of a line, at a byte a step: a printable
  // character is one column, a control character none, as below.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; }))
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return c >= 0x20 && c != 0x7f; }));
  std::size_t width = 0;
  for_each_char(text, [&](std::string_view, UChar32 c) {
    if (c < 0) {
      width += 1;
      return;
    }
    int8_t category = u_charType(c);
    if (category == U_NON_SPACING_MARK || category == U_ENCLOSING_MARK ||
        category == U_FORMAT_CHAR || category == U_CONTROL_CHAR)
      return;
    int width_class = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    width += (width_class == U_EA_WIDE || width_class == U_EA_FULLWIDTH) ? 2 : 1;
  });
  return width;
}

bool hungarian_less(std::string_view a, std::string_view b) {
  if (const icu::Collator* collator = hungarian_collator()) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU's own lengths are int32_t: a longer text is compared by its start.
    auto piece = [](std::string_view text) {
      return icu::StringPiece(text.data(),
                              static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX)));
    };
    const UCollationResult order = collator->compareUTF8(piece(a), piece(b), status);
    if (U_SUCCESS(status) && order != UCOL_EQUAL) return order == UCOL_LESS;
  }
  return a < b;
}

}  // namespace pelvida::unicode
