// Reading an export's text: its decoding to UTF-8, the check that it is
// well-formed XML, and the lists of elements of the tags the program uses.
// The only unit that knows the XML library.
#ifndef PELVIDA_PLATFORM_XML_H_
#define PELVIDA_PLATFORM_XML_H_

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida::xml {

struct Node;  // the parser's element, known only to xml.cc

// One element of a parsed document. Valid while its ElementList lives.
class Element {
 public:
  explicit Element(const Node* node) : node_(node) {}

  // The attribute's value as UTF-8; the empty string when the element has no
  // attribute of that name.
  std::string_view attr(const char* name) const;

  // Several attributes' values at once, each as attr() gives it, from one
  // pass over the element's attributes:
  //   auto [lessonid, days] = card.attrs({"lessonid", "days"});
  // The names must differ; at most kMaxAttrs of them.
  static constexpr std::size_t kMaxAttrs = 16;
  template <std::size_t N>
  std::array<std::string_view, N> attrs(const char* const (&names)[N]) const {
    static_assert(N <= kMaxAttrs);
    std::array<std::string_view, N> values;
    attrs_into(names, N, values.data());
    return values;
  }

 private:
  void attrs_into(const char* const* names, std::size_t count,
                  std::string_view* values) const;

  const Node* node_;
};

struct Document;

// Every element of one tag name, at any depth, in document order. Keeps the
// parsed document alive; can be walked any number of times.
class ElementList {
 public:
  ElementList() = default;
  ElementList(std::shared_ptr<const Document> document,
              std::vector<Element> elements)
      : document_(std::move(document)), elements_(std::move(elements)) {}

  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }
  std::size_t size() const { return elements_.size(); }
  bool empty() const { return elements_.empty(); }
  const Element& operator[](std::size_t i) const { return elements_[i]; }

 private:
  std::shared_ptr<const Document> document_;
  std::vector<Element> elements_;
};

// Decodes `bytes` by their byte-order mark or the encoding named in their XML
// declaration (UTF-8 when neither says), parses them and returns, for each of
// `tags` in that order, the list of elements with exactly that tag name.
// `path` only names the file in reports. Throws file::Unreadable for an
// encoding that is unknown or does not fit the bytes, and for text that is
// not well-formed XML 1.0: besides what any parser refuses, a character XML
// does not allow (raw or as a character reference), and anything but
// comments, processing instructions and white space around the one root
// element. No entity is ever expanded. Never recurses over the document's
// depth.
std::vector<ElementList> parse(const std::string& path, std::string bytes,
                               std::span<const char* const> tags);

// Exposed for tests: `bytes` decoded to UTF-8 as parse() decodes them.
// Throws file::Unreadable.
std::string decode_to_utf8(const std::string& path, std::string bytes);

}  // namespace pelvida::xml

#endif  // PELVIDA_PLATFORM_XML_H_
