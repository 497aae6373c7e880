#include "platform/xml.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#include <pugixml.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/memory.h"

namespace pelvida::xml {

std::span<ElementList::Value> ElementList::add_row() {
  const std::size_t width = attributes_.size();
  const std::size_t in_block = rows_ % kBlockRows;
  ++rows_;
  if (width == 0) return {};
  if (in_block == 0)
    blocks_.push_back(std::make_unique_for_overwrite<Value[]>(kBlockRows * width));
  std::span<Value> row(blocks_.back().get() + in_block * width, width);
  std::fill(row.begin(), row.end(), Value{0, 0});
  return row;
}

void throw_unknown_attribute(std::string_view name) {
  throw std::logic_error("xml: no Tag names the attribute \"" + std::string(name) + "\"");
}

namespace {

[[noreturn]] void unreadable(const std::string& path, const std::string& what) {
  throw file::unreadable(path, what);
}

[[noreturn]] void unreadable_at(const std::string& path, const std::string& what,
                                std::size_t line) {
  unreadable(path, what + " (" + std::to_string(line) + ". sor)");
}

// Whether XML 1.0 allows the character `c` in a document.
bool allowed_char(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A character that XML does not allow, and where it stands.
struct Forbidden {
  std::size_t offset;
  std::uint32_t code_point;
};

// Whether `at` lies inside a comment, a CDATA section or a processing
// instruction of `text`, where "&" starts no reference.
bool inside_unparsed_text(std::string_view text, std::size_t at) {
  struct Span {
    std::string_view open, close;
  };
  for (Span span : {Span{"<!--", "-->"}, Span{"<![CDATA[", "]]>"}, Span{"<?", "?>"}}) {
    std::size_t open = text.rfind(span.open, at);
    if (open == std::string_view::npos) continue;
    std::size_t close = text.find(span.close, open + span.open.size());
    if (close == std::string_view::npos || close > at) return true;
  }
  return false;
}

// The character reference in markup at `at` ("&#27;", "&#x1;"), when it is
// one to a character XML does not allow. Malformed references are left to
// the parser.
std::optional<Forbidden> forbidden_reference_at(std::string_view text, std::size_t at) {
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
    if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (i == first_digit || i >= text.size()) return std::nullopt;
  if (allowed_char(value) || inside_unparsed_text(text, at)) return std::nullopt;
  return Forbidden{at, value};
}

// What one pass over the decoded text finds: the first fault of each kind,
// and where its lines end, noted before the parse because the parse rewrites
// line ends in place.
struct TextScan {
  std::size_t bad_utf8 = std::string_view::npos;  // the scan stops there
  std::optional<Forbidden> raw;                   // a character XML does not allow
  std::optional<Forbidden> reference;             // a reference to one
  std::vector<std::size_t> line_ends;
};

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

// The one pass: well-formed UTF-8 (stopping at the first fault), characters
// XML does not allow and references to them, line ends. Sixteen bytes at a
// time: line ends are noted straight away, and only the bytes that need a
// closer look (not ASCII, "&", a control character but tab and line ends)
// are looked at one by one.
TextScan scan_text(std::string_view text) {
  TextScan scan;
  // Room for lines of 64 bytes on average, up to four million of them.
  scan.line_ends.reserve(std::min<std::size_t>(text.size() / 64, std::size_t{1} << 22));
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
      if (!scan.raw && !allowed_char(c.code_point)) scan.raw = Forbidden{i, c.code_point};
      return i + c.length;
    }
    if (byte == '\n') {
      scan.line_ends.push_back(i);
    } else if (byte == '&') {
      if (!scan.reference) scan.reference = forbidden_reference_at(text, i);
    } else if (byte < 0x20 && !scan.raw && !allowed_char(byte)) {
      scan.raw = Forbidden{i, byte};
    }
    return i + 1;
  };

  const std::size_t size = text.size();
  std::size_t i = 0;  // where the next character starts
  std::size_t block = 0;
  for (; size - block >= 16; block += 16) {
    Lanes lanes;
    std::memcpy(&lanes, text.data() + block, 16);
    // Bytes of 0x80 and more are below 0x20 as signed bytes. Most blocks
    // hold none of these, nor "&".
    const Lanes below_space = lanes < 0x20;
    const Lanes ampersand = lanes == '&';
    if (found_lanes(below_space | ampersand) == 0) continue;
    for (unsigned bits = found_lanes(lanes == '\n'); bits != 0; bits &= bits - 1)
      scan.line_ends.push_back(block + static_cast<std::size_t>(std::countr_zero(bits)));
    const Lanes to_look_at =
        (below_space & (lanes != '\n') & (lanes != '\t') & (lanes != '\r')) | ampersand;
    for (unsigned bits = found_lanes(to_look_at); bits != 0; bits &= bits - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(bits));
      if (at < i) continue;  // a later byte of a character looked at
      i = look_at(at);
      if (i == std::string_view::npos) return scan;
    }
  }
  for (i = std::max(i, block); i < size;) i = look_at(i);  // the last few bytes
  return scan;
}

std::string forbidden_char_problem(std::uint32_t c) {
  if (c > 0x10FFFF) return "hibás XML: nem létező karakterre utal egy hivatkozás";
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  do {
    digits.insert(digits.begin(), kHex[c % 16]);
    c /= 16;
  } while (c != 0);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return "hibás XML: nem megengedett karakter (U+" + digits + ")";
}

std::string parse_problem(pugi::xml_parse_status status) {
  switch (status) {
    case pugi::status_out_of_memory: return "nincs elég memória a feldolgozásához";
    case pugi::status_unrecognized_tag: return "hibás XML: ismeretlen jelölés";
    case pugi::status_bad_pi: return "hibás XML: hibás feldolgozási utasítás";
    case pugi::status_bad_comment: return "hibás XML: hibás megjegyzés";
    case pugi::status_bad_cdata: return "hibás XML: hibás CDATA szakasz";
    case pugi::status_bad_doctype: return "hibás XML: hibás DOCTYPE";
    case pugi::status_bad_pcdata: return "hibás XML: hibás szöveg";
    case pugi::status_bad_start_element: return "hibás XML: hibás nyitó címke";
    case pugi::status_bad_attribute: return "hibás XML: hibás attribútum";
    case pugi::status_bad_end_element: return "hibás XML: hibás záró címke";
    case pugi::status_end_element_mismatch:
      return "hibás XML: a záró címke nem illik a nyitó címkéhez, vagy hiányzik";
    case pugi::status_no_document_element: return "nincs benne XML elem";
    default: return "hibás XML";
  }
}

// Whether the names `name` and `wanted`, each ended by a zero byte, are the
// same.
bool same_name(const char* name, const char* wanted) {
  for (; *wanted != '\0'; ++name, ++wanted)
    if (*name != *wanted) return false;
  return *name == '\0';
}

// A name to find among the parser's names, which stand in the text ended by
// a zero byte. A name of under sixteen bytes is kept with the zero after it
// as two words, so that a name of the text is compared with it two words at
// a time wherever sixteen bytes of text follow that name.
class WantedName {
 public:
  explicit WantedName(const std::string& name) : name_(name) {
    if (name.size() >= 16) return;
    unsigned char bytes[16] = {};
    unsigned char mask[16] = {};
    std::memcpy(bytes, name.data(), name.size());
    std::memset(mask, 0xFF, name.size() + 1);
    std::memcpy(words_, bytes, 16);
    std::memcpy(masks_, mask, 16);
  }

  // Whether `name`, which stands in a text ending at `text_end`, is this one.
  bool matches(const char* name, const char* text_end) const {
    if (*name != name_[0]) return false;
    if (name_.size() >= 16 || text_end - name < 16) return same_name(name, name_.c_str());
    std::uint64_t words[2];
    std::memcpy(words, name, 16);
    return (((words[0] ^ words_[0]) & masks_[0]) | ((words[1] ^ words_[1]) & masks_[1])) == 0;
  }

 private:
  std::string name_;
  std::uint64_t words_[2] = {};
  std::uint64_t masks_[2] = {};
};

// Builds the lists of `tags` while the parser walks its tree, parsed in place
// in `text`, in document order (without recursion). The values are moved to
// the front of `text` as the walk comes to them: a value is never moved over
// text the walk has still to read, and the lists hold what the program reads
// close together.
class ListBuilder : public pugi::xml_tree_walker {
 public:
  ListBuilder(const std::shared_ptr<std::string>& text, std::span<const Tag> tags)
      : text_(text), text_end_(text->data() + text->size()) {
    if (tags.size() > 64) throw std::logic_error("xml: over 64 Tags");
    for (std::size_t t = 0; t < tags.size(); ++t) {
      const Tag& tag = tags[t];
      if (tag.attributes.size() > 64) throw std::logic_error("xml: a Tag of over 64 attributes");
      lists_.emplace_back(text, tag.attributes);
      tag_names_.emplace_back(tag.name);
      tags_by_first_[first_byte(tag.name)] |= std::uint64_t{1} << t;
      Wanted& wanted = wanted_.emplace_back();
      for (std::size_t column = 0; column < tag.attributes.size(); ++column) {
        wanted.names.emplace_back(tag.attributes[column]);
        wanted.columns_by_first[first_byte(tag.attributes[column])] |= std::uint64_t{1} << column;
        wanted.all_columns |= std::uint64_t{1} << column;
      }
    }
  }

  bool for_each(pugi::xml_node& node) override {
    // Only elements have names here (comments, processing instructions and
    // the declaration are not kept).
    const char* name = node.name();
    std::uint64_t tags = tags_by_first_[first_byte(name)];
    while (tags != 0 && !tag_names_[std::countr_zero(tags)].matches(name, text_end_))
      tags &= tags - 1;
    if (tags == 0) return true;
    const std::size_t t = static_cast<std::size_t>(std::countr_zero(tags));

    // An attribute the element lacks keeps the empty value, and of two
    // attributes of one name the first counts. Past the last attribute
    // comes one with the empty name, which no attribute of a parsed
    // document has.
    const Wanted& wanted = wanted_[t];
    std::span<ElementList::Value> row = lists_[t].add_row();
    std::uint64_t missing = wanted.all_columns;
    for (pugi::xml_attribute a = node.first_attribute(); missing != 0; a = a.next_attribute()) {
      const char* attribute = a.name();
      if (*attribute == '\0') break;
      // The columns still missing whose names start as this one does.
      for (std::uint64_t columns = wanted.columns_by_first[first_byte(attribute)] & missing;
           columns != 0; columns &= columns - 1) {
        const int column = std::countr_zero(columns);
        if (wanted.names[column].matches(attribute, text_end_)) {
          row[column] = keep(a.value());
          missing &= ~(std::uint64_t{1} << column);
          break;
        }
      }
    }
    return true;
  }

  // The lists, once the walk is over; the text then ends after the values.
  std::vector<ElementList> lists() && {
    text_->resize(kept_);
    return std::move(lists_);
  }

 private:
  ElementList::Value keep(const char* value) {
    const std::size_t length = std::strlen(value);
    if (kept_ + length > UINT32_MAX) throw std::bad_alloc();
    std::memmove(text_->data() + kept_, value, length);
    ElementList::Value where{static_cast<std::uint32_t>(kept_),
                             static_cast<std::uint32_t>(length)};
    kept_ += length;
    return where;
  }

  // The first byte of a name (its ending zero byte when it is empty).
  static unsigned char first_byte(const char* name) { return static_cast<unsigned char>(*name); }
  static unsigned char first_byte(const std::string& name) { return first_byte(name.c_str()); }

  // What is looked for in the elements of one tag: its attributes' names,
  // and for each first byte of a name the columns whose names start so.
  struct Wanted {
    std::vector<WantedName> names;
    std::uint64_t all_columns = 0;  // bit c for each column c
    std::array<std::uint64_t, 256> columns_by_first{};
  };

  std::shared_ptr<std::string> text_;
  const char* text_end_;
  std::size_t kept_ = 0;  // bytes of values at the front of the text
  std::vector<ElementList> lists_;
  std::vector<WantedName> tag_names_;
  std::array<std::uint64_t, 256> tags_by_first_{};  // as Wanted::columns_by_first
  std::vector<Wanted> wanted_;
};

// The parser's memory while parse() runs on this thread. Its tree, some
// thousands of pages of a large export, is cut from one block that is let go
// of whole when parse() returns, instead of taken from the heap page by page:
// one block can be backed by huge pages, which saves most of the page faults
// of filling it. What does not fit comes from the heap.
class TreeMemory {
 public:
  // For the tree of a text of `text_size` bytes.
  explicit TreeMemory(std::size_t text_size) : previous_(current) {
    // The tree takes some two and a half times its text's size. A small one
    // gains nothing from huge pages: the heap serves it well.
    constexpr std::size_t kSmallest = std::size_t{16} << 20;
    const std::size_t size = text_size / 2 * 6;
    if (size >= kSmallest) block_.reset(static_cast<char*>(std::malloc(size)));
    if (block_) {
      size_ = size;
      memory::advise_huge_pages(block_.get(), size_);
    }
    current = this;
  }
  ~TreeMemory() { current = previous_; }
  TreeMemory(const TreeMemory&) = delete;
  TreeMemory& operator=(const TreeMemory&) = delete;

  static void* allocate(std::size_t size) {
    if (current != nullptr && size <= current->size_ - current->used_) {
      // Aligned as the heap aligns.
      constexpr std::size_t kAlign = alignof(std::max_align_t);
      const std::size_t aligned = (size + kAlign - 1) / kAlign * kAlign;
      TreeMemory& memory = *current;
      if (memory.size_ - memory.used_ >= aligned) {
        char* part = memory.block_.get() + memory.used_;
        memory.used_ += aligned;
        return part;
      }
    }
    return std::malloc(size);
  }

  static void deallocate(void* part) {
    // A part of the block goes with the block.
    if (current != nullptr && current->holds(part)) return;
    std::free(part);
  }

 private:
  struct Free {
    void operator()(char* block) const { std::free(block); }
  };

  bool holds(const void* part) const {
    auto at = static_cast<const char*>(part);
    return block_ && at >= block_.get() && at < block_.get() + size_;
  }

  static thread_local TreeMemory* current;

  std::unique_ptr<char, Free> block_;
  std::size_t size_ = 0;
  std::size_t used_ = 0;
  TreeMemory* previous_;
};

thread_local TreeMemory* TreeMemory::current = nullptr;

}  // namespace

std::vector<ElementList> parse(const std::string& path, std::string bytes,
                               std::span<const Tag> tags) {
  std::shared_ptr<std::string> text;
  try {
    text = std::make_shared<std::string>(encoding::xml_to_utf8(std::move(bytes)));
  } catch (const encoding::DecodeError& error) {
    if (error.line == 0) unreadable(path, error.what);
    unreadable_at(path, error.what, error.line);
  }
  const TextScan scan = scan_text(*text);
  auto line_of = [&](std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::lower_bound(scan.line_ends.begin(), scan.line_ends.end(), offset) -
                   scan.line_ends.begin());
  };
  if (scan.bad_utf8 != std::string_view::npos)
    unreadable_at(path, "érvénytelen UTF-8 bájtsorozat", line_of(scan.bad_utf8));
  if (scan.raw)
    unreadable_at(path, forbidden_char_problem(scan.raw->code_point), line_of(scan.raw->offset));
  if (scan.reference)
    unreadable_at(path, forbidden_char_problem(scan.reference->code_point),
                  line_of(scan.reference->offset));

  // Only what attribute values need: entity and character references, and
  // attribute white space as a conforming reader normalises it. No DTD
  // entity is ever expanded. As a fragment, so that text and elements
  // beside the root element stay in the tree, to be refused below.
  constexpr unsigned kOptions = pugi::parse_escapes | pugi::parse_wconv_attribute |
                                pugi::parse_eol | pugi::parse_cdata | pugi::parse_fragment;
  static const bool kTreeMemoryInstalled =
      (pugi::set_memory_management_functions(TreeMemory::allocate, TreeMemory::deallocate),
       true);
  (void)kTreeMemoryInstalled;
  TreeMemory tree_memory(text->size());  // outlives the tree
  pugi::xml_document tree;
  pugi::xml_parse_result result =
      tree.load_buffer_inplace(text->data(), text->size(), kOptions, pugi::encoding_utf8);
  if (!result) {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    unreadable_at(path, parse_problem(result.status), line_of(offset));
  }

  // One root element and, beside it, no text. Names and values point into
  // the buffer where their text stood, which gives their line.
  const char* const begin = text->data();
  std::size_t roots = 0;
  for (pugi::xml_node top = tree.first_child(); top; top = top.next_sibling()) {
    if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
      const char* value = top.value();
      const char* first = value + std::strspn(value, " \t\r\n");
      unreadable_at(path, "hibás XML: a gyökérelemen kívül szöveg áll",
                    line_of(static_cast<std::size_t>(first - begin)));
    }
    if (top.type() == pugi::node_element && ++roots == 2)
      unreadable_at(path, "hibás XML: a gyökérelem után még egy elem következik",
                    line_of(static_cast<std::size_t>(top.name() - begin)));
  }
  if (roots == 0)
    unreadable_at(path, parse_problem(pugi::status_no_document_element),
                  line_of(text->empty() ? 0 : text->size() - 1));

  // The tree goes when this returns; the lists keep what is left of the text.
  ListBuilder builder(text, tags);
  tree.traverse(builder);
  return std::move(builder).lists();
}

}  // namespace pelvida::xml
