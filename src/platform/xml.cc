#include "platform/xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include <pugixml.hpp>

#include "platform/encoding.h"
#include "platform/file.h"

namespace pelvida::xml {

struct Document {
  std::string text;  // the decoded buffer the tree points into
  pugi::xml_document tree;
};

namespace {

// An Element's node is the parser's own; Node only hides its type.
pugi::xml_node parser_node(const Node* node) {
  return pugi::xml_node(reinterpret_cast<pugi::xml_node_struct*>(const_cast<Node*>(node)));
}

const Node* element_node(pugi::xml_node node) {
  return reinterpret_cast<const Node*>(node.internal_object());
}

}  // namespace

std::string_view Element::attr(const char* name) const {
  return parser_node(node_).attribute(name).value();
}

void Element::attrs_into(const char* const* names, std::size_t count,
                         std::string_view* values) const {
  // The first attribute of a name counts, as attribute() finds it.
  bool found[kMaxAttrs] = {};
  for (std::size_t i = 0; i < count; ++i) values[i] = "";
  std::size_t missing = count;
  pugi::xml_node node = parser_node(node_);
  for (pugi::xml_attribute a = node.first_attribute(); a && missing > 0;
       a = a.next_attribute()) {
    const char* name = a.name();
    for (std::size_t i = 0; i < count; ++i) {
      if (!found[i] && name[0] == names[i][0] && std::strcmp(name, names[i]) == 0) {
        found[i] = true;
        values[i] = a.value();
        --missing;
        break;
      }
    }
  }
}

namespace {

[[noreturn]] void unreadable(const std::string& path, const std::string& what) {
  throw file::unreadable(path, what);
}

[[noreturn]] void unreadable_at(const std::string& path, const std::string& what,
                                std::size_t line) {
  unreadable(path, what + " (" + std::to_string(line) + ". sor)");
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
// bytes; nullopt when there is no declaration or it names none.
std::optional<std::string> declared_encoding(std::string_view bytes) {
  if (!starts_with(bytes, "<?xml")) return std::nullopt;
  std::string_view decl = bytes.substr(0, bytes.find("?>"));
  std::size_t at = decl.find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t i = at + 8;
  auto skip_space = [&] {
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' ||
                               decl[i] == '\r' || decl[i] == '\n'))
      ++i;
  };
  skip_space();
  if (i >= decl.size() || decl[i] != '=') return std::nullopt;
  ++i;
  skip_space();
  if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\'')) return std::nullopt;
  char quote = decl[i++];
  std::size_t end = decl.find(quote, i);
  if (end == std::string_view::npos) return std::nullopt;
  return std::string(decl.substr(i, end - i));
}

// The text of `bytes`, which start after any byte-order mark, in `encoding`.
std::string decoded(const std::string& path, std::string bytes, std::size_t skip,
                    const std::string& encoding) {
  try {
    if (encoding.empty()) {
      bytes.erase(0, skip);
      encoding::check_utf8(bytes);
      return bytes;
    }
    return encoding::to_utf8(std::string_view(bytes).substr(skip), encoding);
  } catch (const encoding::DecodeError& error) {
    if (error.line == 0) unreadable(path, error.what);
    unreadable_at(path, error.what, error.line);
  }
}

}  // namespace

std::string decode_to_utf8(const std::string& path, std::string bytes) {
  std::string_view view(bytes);
  // The byte-order mark decides; then the declaration; then UTF-8 (written
  // here as no conversion at all).
  struct Mark {
    std::string_view bytes;
    const char* encoding;
  };
  static constexpr Mark kMarks[] = {
      {"\xEF\xBB\xBF", ""},
      {std::string_view("\xFF\xFE\0\0", 4), "UTF-32LE"},
      {std::string_view("\0\0\xFE\xFF", 4), "UTF-32BE"},
      {"\xFF\xFE", "UTF-16LE"},
      {"\xFE\xFF", "UTF-16BE"},
  };
  for (const Mark& mark : kMarks)
    if (starts_with(view, mark.bytes))
      return decoded(path, std::move(bytes), mark.bytes.size(), mark.encoding);
  // UTF-16 without a mark shows itself by the declaration's first bytes.
  if (starts_with(view, std::string_view("<\0?\0", 4)))
    return decoded(path, std::move(bytes), 0, "UTF-16LE");
  if (starts_with(view, std::string_view("\0<\0?", 4)))
    return decoded(path, std::move(bytes), 0, "UTF-16BE");

  std::optional<std::string> encoding = declared_encoding(view);
  std::string name = encoding ? lower_ascii(*encoding) : "utf-8";
  if (name == "utf-8" || name == "utf8") return decoded(path, std::move(bytes), 0, "");
  return decoded(path, std::move(bytes), 0, *encoding);
}

namespace {

// Whether XML 1.0 allows the character `c` in a document.
bool allowed_char(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// A character of well-formed UTF-8 that XML does not allow, and where.
struct Forbidden {
  std::size_t offset;
  std::uint32_t code_point;
};

// The first character of well-formed UTF-8 `text` that XML does not allow: a
// control character other than tab and line ends, U+FFFE or U+FFFF (the
// others it refuses cannot be UTF-8).
std::optional<Forbidden> first_forbidden(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight bytes at a time while none is below 0x20 or is 0xEF, the first
    // byte of U+FFFE and U+FFFF.
    std::uint64_t word;
    while (text.size() - i >= 8) {
      std::memcpy(&word, text.data() + i, 8);
      std::uint64_t below_space = (word - 0x20 * kOnes) & ~word & kHighs;
      std::uint64_t ef = word ^ (0xEF * kOnes);
      std::uint64_t has_ef = (ef - kOnes) & ~ef & kHighs;
      if ((below_space | has_ef) != 0) break;
      i += 8;
    }
    std::size_t stop = std::min(text.size(), i + 8);
    for (; i < stop; ++i) {
      auto byte = static_cast<unsigned char>(text[i]);
      if (byte < 0x20 && !allowed_char(byte)) return Forbidden{i, byte};
      if (byte == 0xEF && text.substr(i + 1, 2) == "\xBF\xBE") return Forbidden{i, 0xFFFE};
      if (byte == 0xEF && text.substr(i + 1, 2) == "\xBF\xBF") return Forbidden{i, 0xFFFF};
    }
  }
  return std::nullopt;
}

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

// The first character reference in markup ("&#27;", "&#x1;") to a character
// XML does not allow. Malformed references are left to the parser.
std::optional<Forbidden> first_forbidden_reference(std::string_view text) {
  for (std::size_t at = text.find("&#"); at != std::string_view::npos;
       at = text.find("&#", at + 2)) {
    std::size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex) ++i;
    const std::size_t first_digit = i;
    std::uint32_t value = 0;
    bool digits_only = true;
    for (; i < text.size() && text[i] != ';'; ++i) {
      char c = text[i];
      int digit = c >= '0' && c <= '9'            ? c - '0'
                  : hex && c >= 'a' && c <= 'f'   ? c - 'a' + 10
                  : hex && c >= 'A' && c <= 'F'   ? c - 'A' + 10
                                                  : -1;
      if (digit < 0) {
        digits_only = false;
        break;
      }
      if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (!digits_only || i == first_digit || i >= text.size()) continue;
    if (!allowed_char(value) && !inside_unparsed_text(text, at)) return Forbidden{at, value};
  }
  return std::nullopt;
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

}  // namespace

std::vector<ElementList> parse(const std::string& path, std::string bytes,
                               std::span<const char* const> tags) {
  auto document = std::make_shared<Document>();
  document->text = decode_to_utf8(path, std::move(bytes));

  // The parse rewrites the buffer in place (attribute line ends become
  // spaces), so note where lines start while they are still there.
  std::vector<std::size_t> line_ends;
  for (std::size_t at = document->text.find('\n'); at != std::string::npos;
       at = document->text.find('\n', at + 1))
    line_ends.push_back(at);
  auto line_of = [&](std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::lower_bound(line_ends.begin(), line_ends.end(), offset) -
                   line_ends.begin());
  };

  const char* const text = document->text.data();
  if (std::optional<Forbidden> raw = first_forbidden(document->text))
    unreadable_at(path, forbidden_char_problem(raw->code_point), line_of(raw->offset));
  if (std::optional<Forbidden> made = first_forbidden_reference(document->text))
    unreadable_at(path, forbidden_char_problem(made->code_point), line_of(made->offset));

  // Only what attribute values need: entity and character references, and
  // attribute white space as a conforming reader normalises it. No DTD
  // entity is ever expanded. As a fragment, so that text and elements
  // beside the root element stay in the tree, to be refused below.
  constexpr unsigned kOptions = pugi::parse_escapes | pugi::parse_wconv_attribute |
                                pugi::parse_eol | pugi::parse_cdata | pugi::parse_fragment;
  pugi::xml_parse_result result = document->tree.load_buffer_inplace(
      document->text.data(), document->text.size(), kOptions, pugi::encoding_utf8);
  if (!result) {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    unreadable_at(path, parse_problem(result.status), line_of(offset));
  }

  // One root element and, beside it, no text. Names and values point into
  // the buffer where their text stood, which gives their line.
  pugi::xml_node root = document->tree;
  std::size_t roots = 0;
  for (pugi::xml_node top = root.first_child(); top; top = top.next_sibling()) {
    if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) {
      const char* value = top.value();
      const char* first = value + std::strspn(value, " \t\r\n");
      unreadable_at(path, "hibás XML: a gyökérelemen kívül szöveg áll",
                    line_of(static_cast<std::size_t>(first - text)));
    }
    if (top.type() == pugi::node_element && ++roots == 2)
      unreadable_at(path, "hibás XML: a gyökérelem után még egy elem következik",
                    line_of(static_cast<std::size_t>(top.name() - text)));
  }
  if (roots == 0)
    unreadable_at(path, parse_problem(pugi::status_no_document_element),
                  line_of(document->text.empty() ? 0 : document->text.size() - 1));

  std::vector<std::vector<Element>> found(tags.size());
  // Iterative pre-order walk: deep files must not overflow the stack.
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.type() == pugi::node_element) {
      const char* name = node.name();
      for (std::size_t t = 0; t < tags.size(); ++t) {
        if (name[0] == tags[t][0] && std::strcmp(name, tags[t]) == 0) {
          found[t].emplace_back(element_node(node));
          break;
        }
      }
    }
    if (pugi::xml_node child = node.first_child()) {
      node = child;
      continue;
    }
    while (node && node != root && !node.next_sibling()) node = node.parent();
    if (!node || node == root) break;
    node = node.next_sibling();
  }

  std::vector<ElementList> lists;
  lists.reserve(tags.size());
  for (auto& elements : found) lists.emplace_back(document, std::move(elements));
  return lists;
}

}  // namespace pelvida::xml
