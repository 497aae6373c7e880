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

// A place where the text is not well-formed XML although the parser lets it
// through.
struct Fault {
  std::string what;
  std::size_t offset;
};

bool is_xml_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether XML 1.0 allows the character `c` in a document.
bool allowed_char(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string code_point_name(std::uint32_t c) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string digits;
  do {
    digits.insert(digits.begin(), kHex[c % 16]);
    c /= 16;
  } while (c != 0);
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  return "U+" + digits;
}

// The first character of well-formed UTF-8 `text` that XML does not allow:
// a control character other than tab and line ends, U+FFFE or U+FFFF.
std::optional<Fault> find_forbidden_char(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    std::uint32_t c = 0;
    if (byte < 0x20 && !allowed_char(byte)) {
      c = byte;
    } else if (byte == 0xEF && text.substr(i + 1, 1) == "\xBF" && i + 2 < text.size() &&
               (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
      c = text[i + 2] == '\xBE' ? 0xFFFE : 0xFFFF;
    } else {
      continue;
    }
    return Fault{"hibás XML: nem megengedett karakter (" + code_point_name(c) + ")", i};
  }
  return std::nullopt;
}

// Checks the character reference that starts at `text[at]` ("&#...;").
// Malformed ones are left to the parser.
std::optional<Fault> check_char_reference(std::string_view text, std::size_t at) {
  std::size_t i = at + 2;
  const bool hex = i < text.size() && text[i] == 'x';
  if (hex) ++i;
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] != ';'; ++i, ++digits) {
    char c = text[i];
    int digit = c >= '0' && c <= '9'              ? c - '0'
                : hex && c >= 'a' && c <= 'f'     ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F'     ? c - 'A' + 10
                                                  : -1;
    if (digit < 0) return std::nullopt;
    if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (i >= text.size() || digits == 0 || allowed_char(value)) return std::nullopt;
  return Fault{"hibás XML: nem megengedett karakterre utaló hivatkozás („" +
                   std::string(text.substr(at, i + 1 - at)) + "”)",
               at};
}

// What the parser lets through but a conforming reader refuses: characters
// XML does not allow, raw or as character references, and anything but
// comments, processing instructions and white space before or after the one
// root element. A walk over the text that knows markup just well enough to
// tell where the root element starts and ends; what is malformed in other
// ways is left to the parser.
std::optional<Fault> find_fault(std::string_view text) {
  if (std::optional<Fault> fault = find_forbidden_char(text)) return fault;
  const std::size_t npos = std::string_view::npos;
  std::size_t depth = 0;
  bool root_seen = false;
  for (std::size_t i = 0; i < text.size();) {
    std::string_view rest = text.substr(i);
    if (rest[0] != '<') {
      if (rest[0] == '&' && rest.substr(1, 1) == "#")
        if (std::optional<Fault> fault = check_char_reference(text, i)) return fault;
      if (depth == 0 && !is_xml_space(rest[0]))
        return Fault{"hibás XML: a gyökérelemen kívül szöveg áll", i};
      ++i;
      continue;
    }
    auto skip_past = [&](std::string_view end, std::size_t from) {
      std::size_t at = text.find(end, i + from);
      return at == npos ? npos : at + end.size();
    };
    std::size_t next;
    if (rest.starts_with("<!--")) {
      next = skip_past("-->", 4);
    } else if (rest.starts_with("<?")) {
      next = skip_past("?>", 2);
    } else if (rest.starts_with("<![CDATA[")) {
      if (depth == 0) return Fault{"hibás XML: a gyökérelemen kívül szöveg áll", i};
      next = skip_past("]]>", 9);
    } else if (rest.starts_with("<!")) {
      // A document type declaration: its internal subset may hold quoted
      // text, brackets, comments and processing instructions.
      next = npos;
      char quote = 0;
      int brackets = 0;
      for (std::size_t k = i + 2; k < text.size(); ++k) {
        char c = text[k];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (text.substr(k, 4) == "<!--" || text.substr(k, 2) == "<?") {
          std::string_view close = text[k + 1] == '!' ? "-->" : "?>";
          std::size_t end = text.find(close, k + 2);
          if (end == npos) break;
          k = end + close.size() - 1;  // the loop steps past the last character
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '[') {
          ++brackets;
        } else if (c == ']') {
          --brackets;
        } else if (c == '>' && brackets <= 0) {
          next = k + 1;
          break;
        }
      }
    } else {
      // A start or end tag; attribute values may hold ">" and references.
      const bool end_tag = rest.starts_with("</");
      if (!end_tag && depth == 0 && root_seen)
        return Fault{"hibás XML: a gyökérelem után még egy elem következik", i};
      next = npos;
      char quote = 0;
      for (std::size_t k = i + 1; k < text.size(); ++k) {
        char c = text[k];
        if (quote != 0) {
          if (c == quote) {
            quote = 0;
          } else if (c == '&' && text.substr(k + 1, 1) == "#") {
            if (std::optional<Fault> fault = check_char_reference(text, k)) return fault;
          }
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          next = k + 1;
          break;
        }
      }
      if (next == npos) return std::nullopt;
      if (end_tag) {
        if (depth > 0) --depth;
      } else {
        root_seen = true;
        if (text[next - 2] != '/') ++depth;
      }
    }
    if (next == npos) return std::nullopt;
    i = next;
  }
  return std::nullopt;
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

  if (std::optional<Fault> fault = find_fault(document->text))
    unreadable_at(path, fault->what, line_of(fault->offset));

  // Only what attribute values need: entity and character references, and
  // attribute white space as a conforming reader normalises it. No DTD
  // entity is ever expanded.
  constexpr unsigned kOptions =
      pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
  pugi::xml_parse_result result = document->tree.load_buffer_inplace(
      document->text.data(), document->text.size(), kOptions,
      pugi::encoding_utf8);
  if (!result) {
    auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    unreadable_at(path, parse_problem(result.status), line_of(offset));
  }

  line_ends = {};

  std::vector<std::vector<Element>> found(tags.size());
  // Iterative pre-order walk: deep files must not overflow the stack.
  pugi::xml_node root = document->tree;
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
