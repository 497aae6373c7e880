// Reading an export: the file's bytes, their decoding to UTF-8 and the lists
// of elements of the tags the program uses. The only unit that knows the XML
// library.
#ifndef PELVIDA_PLATFORM_XML_H_
#define PELVIDA_PLATFORM_XML_H_

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace pelvida::xml {

// Thrown when a file, or a folder on its path, does not exist.
struct FileMissing {
  std::string path;
};

// Thrown when a file exists but cannot be read, decoded or parsed. `message`
// is one Hungarian line naming the file, what is wrong and, for a fault in its
// text, the line number.
struct FileUnreadable {
  std::string message;
};

// One element of a parsed document. Valid while its ElementList lives.
class Element {
 public:
  explicit Element(const pugi::xml_node_struct* node) : node_(node) {}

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

  const pugi::xml_node_struct* node_;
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

// Reads the whole file. Throws FileMissing when it or its folder does not
// exist, FileUnreadable when it cannot be read (a folder in its place, no
// permission, an I/O error).
std::string load_file(const std::string& path);

// Decodes `bytes` by their byte-order mark or the encoding named in their XML
// declaration (UTF-8 when neither says), parses them and returns, for each of
// `tags` in that order, the list of elements with exactly that tag name.
// `path` only names the file in reports. Throws FileUnreadable for an
// encoding that is unknown or does not fit the bytes, and for text that is
// not well-formed XML. Never recurses over the document's depth.
std::vector<ElementList> parse(const std::string& path, std::string bytes,
                               std::span<const char* const> tags);

// Exposed for tests: `bytes` decoded to UTF-8 as parse() decodes them.
std::string decode_to_utf8(const std::string& path, std::string bytes);

}  // namespace pelvida::xml

#endif  // PELVIDA_PLATFORM_XML_H_
