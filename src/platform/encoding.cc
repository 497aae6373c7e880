#include "platform/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace pelvida::encoding {
namespace {

std::size_t line_at(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, '\n'));
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Appends UTF-16 `units` to `out` as UTF-8. Returns false, with everything
// before it appended, at a surrogate that is not part of a pair.
bool append_utf16(std::string& out, const UChar* units, std::size_t count) {
  for (std::size_t i = 0; i < count;) {
    std::uint32_t c = units[i++];
    if (U16_IS_SURROGATE(c)) {
      if (!U16_IS_SURROGATE_LEAD(c) || i == count || !U16_IS_TRAIL(units[i])) return false;
      c = U16_GET_SUPPLEMENTARY(c, units[i++]);
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

}  // namespace

std::size_t find_invalid_utf8(std::string_view text) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int64_t>(text.size());
  std::int64_t i = 0;
  while (i < length) {
    // Runs of ASCII need no decoding: skip them eight bytes at a time.
    std::uint64_t word;
    while (length - i >= 8) {
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ULL) != 0) break;
      i += 8;
    }
    while (i < length && s[i] < 0x80) ++i;
    if (i >= length) break;
    const std::int64_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return static_cast<std::size_t>(start);
  }
  return std::string_view::npos;
}

Utf8Char first_utf8_char(std::string_view text) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  // A character takes four bytes at most.
  const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), 4));
  std::int32_t i = 0;
  UChar32 c;
  U8_NEXT(s, i, length, c);
  if (c < 0) return Utf8Char{0, 0};
  return Utf8Char{static_cast<std::size_t>(i), static_cast<std::uint32_t>(c)};
}

std::string to_utf8(std::string_view bytes, const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> from(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) throw DecodeError{"ismeretlen karakterkódolás: \"" + name + "\"", 0};
  ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                      &status);
  const std::string mismatch = "a szöveg nem \"" + name + "\" kódolású";
  auto fail_here = [&](const std::string& out) {
    return DecodeError{mismatch, line_at(out, out.size())};
  };

  std::string out;
  out.reserve(bytes.size());
  // The converter takes at most 2 GiB a call, and writes UTF-16 into a
  // small buffer that is turned into UTF-8 as it fills; a lead surrogate at
  // the buffer's end waits there for its trail.
  constexpr std::size_t kStep = std::size_t{1} << 30;
  constexpr std::size_t kUnits = 32768;
  std::unique_ptr<UChar[]> units(new UChar[kUnits]);
  std::size_t held = 0;
  const char* source = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  for (;;) {
    const char* limit = static_cast<std::size_t>(end - source) > kStep ? source + kStep : end;
    const bool last = limit == end;
    UChar* target = units.get() + held;
    status = U_ZERO_ERROR;
    ucnv_toUnicode(from.get(), &target, units.get() + kUnits, &source, limit, nullptr,
                   /*flush=*/last, &status);
    const bool full = status == U_BUFFER_OVERFLOW_ERROR;
    const bool failed = U_FAILURE(status) && !full;
    const bool done = !failed && !full && last;
    auto count = static_cast<std::size_t>(target - units.get());
    held = !failed && !done && count > 0 && U16_IS_LEAD(units[count - 1]) ? 1 : 0;
    if (!append_utf16(out, units.get(), count - held)) throw fail_here(out);
    if (failed) throw fail_here(out);
    if (done) return out;
    if (held) units[0] = units[count - 1];
  }
}

}  // namespace pelvida::encoding
