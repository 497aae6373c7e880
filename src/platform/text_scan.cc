#include "platform/text_scan.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/encoding.h"

namespace pelvida::text_scan {
namespace {

// The well-formed character reference at `at` ("&#27;", "&#x1;") when it is
// one to a character XML does not allow. The parser decodes exactly these
// forms (a lower-case "x", hex digits in either case, at least one digit);
// what is not one of them it leaves alone, or refuses.
std::optional<Refused> refused_reference_at(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  if (i >= text.size() || text[i] != '#') return std::nullopt;
  ++i;
  const bool hex = i < text.size() && text[i] == 'x';
  if (hex) ++i;
  const std::size_t first_digit = i;
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] != ';'; ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9'            ? c - '0'
                : hex && c >= 'a' && c <= 'f'   ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F'   ? c - 'A' + 10
                                                : -1;
    if (digit < 0) return std::nullopt;
    // Past U+10FFFF it is no character, however far it goes: 0x110000.
    if (value <= 0x10FFFF)
      value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit),
                                      0x110000);
  }
  if (i == first_digit || i >= text.size() || allowed_char(value)) return std::nullopt;
  return Refused{at, value};
}

// Notes where each delimiter last stood before each reference. Each stretch
// of text between two references is searched once, from its end back, and a
// delimiter not found there stands where it stood for the reference before.
void note_delimiters(std::string_view text, std::vector<Reference>& references) {
  static constexpr char kDelimiters[3] = {'<', '"', '\''};
  std::size_t last[3] = {std::string_view::npos, std::string_view::npos,
                         std::string_view::npos};
  std::size_t from = 0;
  for (Reference& reference : references) {
    const std::size_t to = reference.refused.offset;
    const std::string_view stretch = text.substr(from, to - from);
    for (int d = 0; d < 3; ++d) {
      const std::size_t found = stretch.rfind(kDelimiters[d]);
      if (found != std::string_view::npos) last[d] = from + found;
      reference.last_delimiter[d] = last[d];
    }
    from = to;
  }
}

// Sixteen bytes of text side by side, or what was found in each of them (a
// byte of all ones where found).
using Lanes = signed char __attribute__((vector_size(16)));

// The lanes found in `found`, as sixteen bits in the order of the text.
unsigned found_lanes(Lanes found) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(found)));
#else
  std::uint64_t halves[2];
  std::memcpy(halves, &found, 16);
  unsigned bits = 0;
  for (int half = 0; half < 2; ++half) {
    std::uint64_t lanes = halves[half];
    if constexpr (std::endian::native == std::endian::big) lanes = __builtin_bswap64(lanes);
    // One bit a lane: the top bit of each byte, gathered into the top byte.
    lanes = (lanes & 0x8080808080808080ULL) * 0x0002040810204081ULL >> 56;
    bits |= static_cast<unsigned>(lanes) << (8 * half);
  }
  return bits;
#endif
}

}  // namespace

bool allowed_char(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::size_t Scan::line_of(std::size_t offset) const {
  return 1 + static_cast<std::size_t>(
                 std::lower_bound(line_ends.begin(), line_ends.end(), offset) -
                 line_ends.begin());
}

// Sixteen bytes at a time: line ends are noted straight away, and only the
// bytes that need a closer look (not ASCII, "&", a control character but tab
// and line ends) are looked at one by one. Once a reference is noted, the
// "&"s after it count for nothing until a decoded text may have started
// again: a long run of references outside any text costs no more than text
// without them.
Scan scan(std::string_view text) {
  Scan scan;
  // Room for lines of 64 bytes on average, up to four million of them.
  scan.line_ends.reserve(std::min<std::size_t>(text.size() / 64, std::size_t{1} << 22));
  bool noted = false;  // a reference is noted, and no text may have started since
  // Looks at the character at `i`; returns where the next one starts, or
  // npos at a byte that is not UTF-8.
  auto look_at = [&](std::size_t i) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      encoding::Utf8Char c = encoding::first_utf8_char(text.substr(i));
      if (c.length == 0) {
        scan.bad_utf8 = i;
        return std::string_view::npos;
      }
      if (!scan.raw && !allowed_char(c.code_point)) scan.raw = Refused{i, c.code_point};
      return i + c.length;
    }
    if (byte == '\n') {
      scan.line_ends.push_back(i);
    } else if (byte == '&') {
      if (!noted) {
        if (std::optional<Refused> refused = refused_reference_at(text, i)) {
          scan.references.push_back(Reference{*refused, {}});
          noted = true;
        }
      }
    } else if (byte == '>' || byte == '"' || byte == '\'') {
      noted = false;  // a decoded text may start after it
    } else if (byte < 0x20 && !scan.raw && !allowed_char(byte)) {
      scan.raw = Refused{i, byte};
    }
    return i + 1;
  };

  const std::size_t size = text.size();
  std::size_t i = 0;  // where the next character starts
  std::size_t block = 0;
  for (; size - block >= 16; block += 16) {
    Lanes lanes;
    std::memcpy(&lanes, text.data() + block, 16);
    const Lanes starts = (lanes == '>') | (lanes == '"') | (lanes == '\'');
    // Bytes of 0x80 and more are below 0x20 as signed bytes. Most blocks
    // hold none of these, nor "&".
    const Lanes below_space = lanes < 0x20;
    const Lanes ampersand = lanes == '&';
    // Only while a reference is noted do the places where a text may start
    // count; "&"s count unless one is noted and no such place follows.
    const unsigned start_bits = noted ? found_lanes(starts) : 0;
    const bool ampersands_count = !noted || start_bits != 0;
    if (found_lanes(ampersands_count ? below_space | ampersand : below_space) == 0) {
      if (start_bits != 0) noted = false;
      continue;
    }
    for (unsigned bits = found_lanes(lanes == '\n'); bits != 0; bits &= bits - 1)
      scan.line_ends.push_back(block + static_cast<std::size_t>(std::countr_zero(bits)));
    const Lanes to_look_at = below_space & (lanes != '\n') & (lanes != '\t') & (lanes != '\r');
    unsigned bits = found_lanes(ampersands_count ? to_look_at | ampersand : to_look_at) |
                    start_bits;
    while (bits != 0) {
      const auto lane = static_cast<unsigned>(std::countr_zero(bits));
      bits &= bits - 1;
      const std::size_t at = block + lane;
      if (at < i) continue;  // a later byte of a character looked at
      const bool was_noted = noted;
      i = look_at(at);
      if (i == std::string_view::npos) break;
      // A reference noted now: the places after it where a text may start
      // count from here on.
      if (noted && !was_noted) bits |= found_lanes(starts) & ~((2u << lane) - 1);
    }
    if (i == std::string_view::npos) break;
  }
  if (i != std::string_view::npos)
    for (i = std::max(i, block); i < size;) {
      i = look_at(i);  // the last few bytes
      if (i == std::string_view::npos) break;
    }
  note_delimiters(text, scan.references);
  return scan;
}

}  // namespace pelvida::text_scan
