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
    append_utf8(out, c);
  }
  return true;
}

bool starts_with(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The encoding named by an XML declaration at the start of ASCII-compatible
// bytes, as written; empty when there is no declaration or it names none.
std::string declared_encoding(std::string_view bytes) {
  if (!starts_with(bytes, "<?xml")) return "";
  std::string_view decl = bytes.substr(0, bytes.find("?>"));
  std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return "";
  std::size_t i = at + 8;
  auto skip_space = [&] {
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' ||
                               decl[i] == '\r' || decl[i] == '\n'))
      ++i;
  };
  skip_space();
  if (i >= decl.size() || decl[i] != '=') return "";
  ++i;
  skip_space();
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return "";
  char quote = decl[i++];
  std::size_t end = decl.find(quote, i);
  if (end == std::string_view::npos) return "";
  return std::string(decl.substr(i, end - i));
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

void append_utf8(std::string& out, char32_t c) {
  std::uint8_t bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, c);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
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

std::string to_utf8(std::string_view bytes, const std::string& name,
                    std::size_t units_at_a_time) {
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
  // the buffer's end waits there for its trail, so the buffer needs room for
  // one more unit besides.
  constexpr std::size_t kStep = std::size_t{1} << 30;
  const std::size_t capacity = std::max<std::size_t>(units_at_a_time, 2);
  std::unique_ptr<UChar[]> units(new UChar[capacity]);
  std::size_t held = 0;
  const char* source = bytes.data();
  const char* const end = bytes.data() + bytes.size();
  for (;;) {
    const char* limit = static_cast<std::size_t>(end - source) > kStep ? source + kStep : end;
    const bool last = limit == end;
    UChar* target = units.get() + held;
    status = U_ZERO_ERROR;
    ucnv_toUnicode(from.get(), &target, units.get() + capacity, &source, limit, nullptr,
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

XmlEncoding xml_encoding(std::string_view bytes) {
  struct Mark {
    std::string_view bytes;
    const char* encoding;
  };
  // UTF-32LE's mark starts as UTF-16LE's does: it is looked for first.
  static constexpr Mark kMarks[] = {
      {"\xEF\xBB\xBF", ""},
      {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
      {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
      {"\xFF\xFE", "UTF-16LE"},
      {"\xFE\xFF", "UTF-16BE"},
  };
  for (const Mark& mark : kMarks)
    if (starts_with(bytes, mark.bytes)) return XmlEncoding{mark.bytes.size(), mark.encoding};
  // UTF-16 without a mark shows itself by the declaration's first bytes.
  if (starts_with(bytes, std::string_view("<\0?\0", 4))) return XmlEncoding{0, "UTF-16LE"};
  if (starts_with(bytes, std::string_view("\0<\0?", 4))) return XmlEncoding{0, "UTF-16BE"};
  std::string declared = declared_encoding(bytes);
  const std::string lower = lower_ascii(declared);
  if (lower == "utf-8" || lower == "utf8") declared.clear();
  return XmlEncoding{0, std::move(declared)};
}

std::string xml_to_utf8(std::string bytes) {
  const XmlEncoding encoding = xml_encoding(bytes);
  if (encoding.name.empty()) {
    bytes.erase(0, encoding.mark_length);
    return bytes;
  }
  return to_utf8(std::string_view(bytes).substr(encoding.mark_length), encoding.name);
}

}  // namespace pelvida::encoding
