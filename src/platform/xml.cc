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

#include "platform/encoding.h"
#include "platform/file.h"
#include "platform/memory.h"
#include "platform/text_scan.h"

#if defined(__SANITIZE_ADDRESS__)
#define PELVIDA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PELVIDA_ASAN 1
#endif
#endif
#if defined(PELVIDA_ASAN)
#include <sanitizer/asan_interface.h>
#endif

namespace pelvida::xml {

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

std::string refused_char_problem(std::uint32_t c) {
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

// The parser's memory while a Tree lives on this thread. Its tree, some
// thousands of pages of a large export, is cut from one block that is let go
// of whole, instead of taken from the heap page by page: one block can be
// backed by huge pages, which saves most of the page faults of filling it.
// What does not fit comes from the heap.
class TreeMemory {
 public:
  // For the tree of a text of `text_size` bytes.
  explicit TreeMemory(std::size_t text_size) : previous_(current) {
    static const bool kInstalled =
        (pugi::set_memory_management_functions(allocate, deallocate), true);
    (void)kInstalled;
    // A block of three times the text's size; a tree that needs more goes
    // on in the heap. A small one gains nothing from huge pages: the heap
    // serves it well.
    constexpr std::size_t kSmallest = std::size_t{16} << 20;
    const std::size_t size = text_size / 2 * 6;
    if (size >= kSmallest) block_.reset(static_cast<char*>(std::malloc(size)));
    if (block_) {
      size_ = size;
      memory::advise_huge_pages(block_.get(), size_);
      poison(block_.get(), size_);
    }
    current = this;
  }
  // Every part of the block must have been given back by now: no tree may
  // outlive its memory.
  ~TreeMemory() {
    if (parts_ != 0) std::abort();
    current = previous_;
    unpoison(block_.get(), size_);
  }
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
        ++memory.parts_;
        unpoison(part, size);
        return part;
      }
    }
    return std::malloc(size);
  }

  static void deallocate(void* part) {
    // A part of the block goes with the block.
    if (current != nullptr && current->holds(part)) {
      --current->parts_;
      return;
    }
    std::free(part);
  }

 private:
  struct Free {
    void operator()(char* block) const { std::free(block); }
  };

  // In a build with AddressSanitizer, the parts of the block that are not
  // handed out are off limits, as freed heap memory is.
  static void poison([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t size) {
#if defined(PELVIDA_ASAN)
    __asan_poison_memory_region(start, size);
#endif
  }
  static void unpoison([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t size) {
#if defined(PELVIDA_ASAN)
    __asan_unpoison_memory_region(start, size);
#endif
  }

  bool holds(const void* part) const {
    auto at = static_cast<const char*>(part);
    return block_ && at >= block_.get() && at < block_.get() + size_;
  }

  static thread_local TreeMemory* current;

  std::unique_ptr<char, Free> block_;
  std::size_t size_ = 0;
  std::size_t used_ = 0;
  std::size_t parts_ = 0;  // handed out and not given back
  TreeMemory* previous_;
};

thread_local TreeMemory* TreeMemory::current = nullptr;

// A document tree and the memory it is built in. The memory is declared
// first, so that it is made before the document and goes after it: no page
// of the tree outlives its block.
class Tree {
 public:
  // For the tree of a text of `text_size` bytes.
  explicit Tree(std::size_t text_size) : memory_(text_size) {}

  pugi::xml_document& document() { return document_; }

 private:
  TreeMemory memory_;
  pugi::xml_document document_;
};

// Walks a tree parsed in place in `text` for the first of `references` (in
// text order) that the parser decoded: one that stands inside the text of a
// text node or an attribute value. Values are met in text order, and a
// reference can stand inside only the last value that starts before it.
class DecodedReferenceFinder : public pugi::xml_tree_walker {
 public:
  DecodedReferenceFinder(const std::vector<text_scan::Reference>& references,
                         std::string_view text)
      : references_(references), text_(text) {}

  std::optional<text_scan::Refused> found() const { return found_; }

  bool for_each(pugi::xml_node& node) override {
    if (node.type() == pugi::node_pcdata) {
      look_at(node.value(), false);
    } else if (node.type() == pugi::node_element) {
      for (pugi::xml_attribute a = node.first_attribute(); a && !found_; a = a.next_attribute())
        look_at(a.value(), true);
    }
    return !found_;
  }

 private:
  // A text node's text or an attribute's value that starts at `value`, in
  // the text unless the parser gave it none. Text runs up to the next "<",
  // a value up to a quote like the one just before it, which the parser
  // leaves as it stood.
  void look_at(const char* value, bool attribute) {
    if (value < text_.data() || value >= text_.data() + text_.size()) return;
    const auto start = static_cast<std::size_t>(value - text_.data());
    const text_scan::Delimiter delimiter =
        !attribute                          ? text_scan::Delimiter::kOpenAngle
        : start > 0 && value[-1] == '\'' ? text_scan::Delimiter::kSingleQuote
                                           : text_scan::Delimiter::kDoubleQuote;
    while (next_ < references_.size() && references_[next_].refused.offset < start) ++next_;
    if (next_ < references_.size() && references_[next_].inside(start, delimiter))
      found_ = references_[next_].refused;
  }

  const std::vector<text_scan::Reference>& references_;
  std::string_view text_;
  std::size_t next_ = 0;  // the first reference not before the last value
  std::optional<text_scan::Refused> found_;
};

}  // namespace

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
      tag_names_.emplace_back(tag.name);
      tags_by_first_[first_byte(tag.name)] |= std::uint64_t{1} << t;
      Wanted& wanted = wanted_.emplace_back();
      wanted.attributes = tag.attributes;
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
    Wanted& wanted = wanted_[t];
    std::span<ElementList::Value> row = add_row(wanted);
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
    std::vector<ElementList> lists;
    lists.reserve(wanted_.size());
    for (Wanted& wanted : wanted_) {
      std::vector<std::shared_ptr<const ElementList::Value[]>> blocks(wanted.blocks.begin(),
                                                                       wanted.blocks.end());
      lists.push_back(ElementList(text_, std::move(wanted.attributes), wanted.rows,
                                  std::move(blocks)));
    }
    return lists;
  }

 private:
  // What is looked for in the elements of one tag, and the rows found: its
  // attributes' names, and for each first byte of a name the columns whose
  // names start so.
  struct Wanted {
    std::vector<std::string> attributes;
    std::vector<WantedName> names;
    std::uint64_t all_columns = 0;  // bit c for each column c
    std::array<std::uint64_t, 256> columns_by_first{};
    std::size_t rows = 0;
    std::vector<std::shared_ptr<ElementList::Value[]>> blocks;
  };

  // A new row of empty values in the list of `wanted`.
  static std::span<ElementList::Value> add_row(Wanted& wanted) {
    const std::size_t width = wanted.attributes.size();
    const std::size_t in_block = wanted.rows % ElementList::kBlockRows;
    ++wanted.rows;
    if (width == 0) return {};
    if (in_block == 0)
      wanted.blocks.push_back(
          std::make_unique_for_overwrite<ElementList::Value[]>(ElementList::kBlockRows * width));
    std::span<ElementList::Value> row(wanted.blocks.back().get() + in_block * width, width);
    std::fill(row.begin(), row.end(), ElementList::Value{0, 0});
    return row;
  }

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

  std::shared_ptr<std::string> text_;
  const char* text_end_;
  std::size_t kept_ = 0;  // bytes of values at the front of the text
  std::vector<WantedName> tag_names_;
  std::array<std::uint64_t, 256> tags_by_first_{};  // as Wanted::columns_by_first
  std::vector<Wanted> wanted_;
};

std::vector<ElementList> parse(const std::string& path, std::string bytes,
                               std::span<const Tag> tags) {
  std::shared_ptr<std::string> text;
  try {
    text = std::make_shared<std::string>(encoding::xml_to_utf8(std::move(bytes)));
  } catch (const encoding::DecodeError& error) {
    if (error.line == 0) unreadable(path, error.what);
    unreadable_at(path, error.what, error.line);
  }
  const text_scan::Scan scan = text_scan::scan(*text);
  if (scan.bad_utf8 != std::string_view::npos)
    unreadable_at(path, "érvénytelen UTF-8 bájtsorozat", scan.line_of(scan.bad_utf8));
  if (scan.raw)
    unreadable_at(path, refused_char_problem(scan.raw->code_point), scan.line_of(scan.raw->offset));

  // Only what attribute values need: entity and character references, and
  // attribute white space as a conforming reader normalises it. No DTD
  // entity is ever expanded. As a fragment, so that text and elements
  // beside the root element stay in the tree, to be refused below.
  constexpr unsigned kOptions = pugi::parse_escapes | pugi::parse_wconv_attribute |
                                pugi::parse_eol | pugi::parse_cdata | pugi::parse_fragment;
  // The tree, and its memory, go when this returns; the lists keep what is
  // left of the text.
  Tree tree(text->size());
  const pugi::xml_parse_result result = tree.document().load_buffer_inplace(
      text->data(), text->size(), kOptions, pugi::encoding_utf8);

  // A reference the parser decoded, in what it parsed before any fault, is
  // the first fault.
  if (!scan.references.empty()) {
    DecodedReferenceFinder finder(scan.references, *text);
    tree.document().traverse(finder);
    if (std::optional<text_scan::Refused> refused = finder.found())
      unreadable_at(path, refused_char_problem(refused->code_point),
                    scan.line_of(refused->offset));
  }
  if (!result) {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    unreadable_at(path, parse_problem(result.status), scan.line_of(offset));
  }

  // One root element and, beside it, no text. Names and values point into
  // the buffer where their text stood, which gives their line.
  const char* const begin = text->data();
  std::size_t roots = 0;
  for (pugi::xml_node top = tree.document().first_child(); top; top = top.next_sibling()) {
    if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
      const char* value = top.value();
      const char* first = value + std::strspn(value, " \t\r\n");
      unreadable_at(path, "hibás XML: a gyökérelemen kívül szöveg áll",
                    scan.line_of(static_cast<std::size_t>(first - begin)));
    }
    if (top.type() == pugi::node_element && ++roots == 2)
      unreadable_at(path, "hibás XML: a gyökérelem után még egy elem következik",
                    scan.line_of(static_cast<std::size_t>(top.name() - begin)));
  }
  if (roots == 0)
    unreadable_at(path, parse_problem(pugi::status_no_document_element),
                  scan.line_of(text->empty() ? 0 : text->size() - 1));

  ListBuilder builder(text, tags);
  tree.document().traverse(builder);
  return std::move(builder).lists();
}

}  // namespace pelvida::xml
