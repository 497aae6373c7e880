// Reading an export's text: its decoding to UTF-8, the check that it is
// well-formed XML, and the lists of elements of the tags the program uses.
// The only unit that knows the XML library; the encoding and text_scan units
// do the decoding and the pass over the text before the parse.
#ifndef PELVIDA_PLATFORM_XML_H_
#define PELVIDA_PLATFORM_XML_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida::xml {

// What a reader takes from a document: the elements of one tag name and,
// of each, the attributes it reads (at most 64). Only these values are kept.
struct Tag {
  std::string name;
  std::vector<std::string> attributes;
};

class ElementList;
class ListBuilder;  // the parser's: fills the lists as it walks its tree

// One element of a list: the values of its tag's attributes. Valid while its
// list lives where it is.
class Element {
 public:
  // The attribute's value as UTF-8; the empty string when the element has no
  // attribute of that name. `name` must be one the list's Tag names (throws
  // std::logic_error otherwise).
  std::string_view attr(std::string_view name) const;

  // Several attributes' values at once, each as attr() gives it:
  //   auto [lessonid, days] = card.attrs({"lessonid", "days"});
  template <std::size_t N>
  std::array<std::string_view, N> attrs(const std::string_view (&names)[N]) const {
    std::array<std::string_view, N> values;
    for (std::size_t i = 0; i < N; ++i) values[i] = attr(names[i]);
    return values;
  }

 private:
  friend class ElementList;
  Element(const ElementList* list, std::size_t row) : list_(list), row_(row) {}

  const ElementList* list_;
  std::size_t row_;
};

// Every element of one tag name, at any depth, in document order, as rows of
// the values of its Tag's attributes. Holds just those values, not the
// document's tree; can be walked any number of times. Only the parser makes
// one; what it holds never changes, and copies share it.
class ElementList {
 public:
  class Iterator {
   public:
    using value_type = Element;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    Iterator(const ElementList* list, std::size_t row) : list_(list), row_(row) {}
    Element operator*() const { return Element(list_, row_); }
    Iterator& operator++() {
      ++row_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator was = *this;
      ++row_;
      return was;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    const ElementList* list_ = nullptr;
    std::size_t row_ = 0;
  };

  // A list without elements.
  ElementList() = default;

  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, rows_); }
  std::size_t size() const { return rows_; }
  bool empty() const { return rows_ == 0; }
  Element operator[](std::size_t i) const { return Element(this, i); }

 private:
  friend class Element;
  friend class ListBuilder;

  // Where a value stands in the characters the list shares with the other
  // lists of its document.
  struct Value {
    std::uint32_t offset;
    std::uint32_t length;
  };
  // Rows are kept in blocks of this many, so that a list grows without
  // copying what it holds.
  static constexpr std::size_t kBlockRows = 4096;

  ElementList(std::shared_ptr<const std::string> chars, std::vector<std::string> attributes,
              std::size_t rows, std::vector<std::shared_ptr<const Value[]>> blocks)
      : chars_(std::move(chars)),
        attributes_(std::move(attributes)),
        rows_(rows),
        blocks_(std::move(blocks)) {}

  std::shared_ptr<const std::string> chars_;
  std::vector<std::string> attributes_;  // the Tag's attribute names, in its order
  std::size_t rows_ = 0;
  // kBlockRows rows of attributes_.size() values each (the last block holds
  // fewer); none for a Tag without attributes.
  std::vector<std::shared_ptr<const Value[]>> blocks_;
};

[[noreturn]] void throw_unknown_attribute(std::string_view name);

// Always inlined, so that the name, mostly a literal, is compared as a
// constant. The row is looked at only once the name is known.
[[gnu::always_inline]] inline std::string_view Element::attr(std::string_view name) const {
  const std::vector<std::string>& names = list_->attributes_;
  for (std::size_t column = 0; column < names.size(); ++column)
    if (names[column] == name) {
      const ElementList::Value& value =
          list_->blocks_[row_ / ElementList::kBlockRows]
                        [row_ % ElementList::kBlockRows * names.size() + column];
      return std::string_view(list_->chars_->data() + value.offset, value.length);
    }
  throw_unknown_attribute(name);
}

// Decodes `bytes` as encoding::xml_to_utf8() does, parses them and returns,
// for each of `tags` (at most 64) in that order, the list of elements with
// exactly that tag name, with the values of the Tag's attributes.
// `path` only names the file in reports. Throws file::Unreadable for an
// encoding that is unknown or does not fit the bytes, and for text that is
// not well-formed XML 1.0: besides what any parser refuses, a character XML
// does not allow (raw, or as a character reference the parser decodes: in
// text or an attribute value, not in a comment, CDATA section, processing
// instruction or the DOCTYPE), and anything but comments, processing
// instructions and white space around the one root element. No entity is
// ever expanded. Never recurses over the document's depth. Kept values that
// add up to 4 GiB or more throw std::bad_alloc, as running out of memory
// does.
std::vector<ElementList> parse(const std::string& path, std::string bytes,
                               std::span<const Tag> tags);

}  // namespace pelvida::xml

#endif  // PELVIDA_PLATFORM_XML_H_
