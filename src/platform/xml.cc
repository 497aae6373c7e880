#include "platform/xml.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include <pugixml.hpp>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

namespace pelvida::xml {

struct Document {
  std::string text;  // the decoded buffer the tree points into
  pugi::xml_document tree;
};

std::string_view Element::attr(const char* name) const {
  pugi::xml_node node(const_cast<pugi::xml_node_struct*>(node_));
  return node.attribute(name).value();
}

void Element::attrs_into(const char* const* names, std::size_t count,
                         std::string_view* values) const {
  // The first attribute of a name counts, as attribute() finds it.
  bool found[kMaxAttrs] = {};
  for (std::size_t i = 0; i < count; ++i) values[i] = "";
  std::size_t missing = count;
  pugi::xml_node node(const_cast<pugi::xml_node_struct*>(node_));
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
  throw FileUnreadable{"Az \"" + path + "\" fájl nem olvasható: " + what + "."};
}

[[noreturn]] void unreadable_at(const std::string& path, const std::string& what,
                                std::size_t line) {
  unreadable(path, what + " (" + std::to_string(line) + ". sor)");
}

std::size_t line_of(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<std::size_t>(
                 std::count(text.begin(), text.begin() + offset, '\n'));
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

void check_utf8(const std::string& path, std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    // Runs of ASCII need no decoding: skip them eight bytes at a time.
    uint64_t word;
    while (length - i >= 8) {
      std::memcpy(&word, s + i, 8);
      if ((word & 0x8080808080808080ULL) != 0) break;
      i += 8;
    }
    while (i < length && s[i] < 0x80) ++i;
    if (i >= length) break;
    int32_t start = i;
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0)
      unreadable_at(path, "érvénytelen UTF-8 bájtsorozat",
                    line_of(text, static_cast<std::size_t>(start)));
  }
}

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// Converts `bytes` from `encoding` to UTF-8, stopping at the first byte
// sequence the encoding cannot map. Goes through UTF-16 whole, so that the
// line of a fault is counted in all the text before it.
std::string convert_to_utf8(const std::string& path, std::string_view bytes,
                            const std::string& encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> from(
      ucnv_open(encoding.c_str(), &status));
  if (U_FAILURE(status))
    unreadable(path, "ismeretlen karakterkódolás: \"" + encoding + "\"");
  ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr,
                      nullptr, &status);

  std::u16string utf16(bytes.size() + 16, u'\0');
  std::size_t used = 0;
  const char* source = bytes.data();
  const char* source_end = bytes.data() + bytes.size();
  auto line_so_far = [&] {
    return 1 + static_cast<std::size_t>(
                   std::count(utf16.begin(), utf16.begin() + static_cast<std::ptrdiff_t>(used), u'\n'));
  };
  for (;;) {
    UChar* target = reinterpret_cast<UChar*>(utf16.data()) + used;
    UChar* target_end = reinterpret_cast<UChar*>(utf16.data()) + utf16.size();
    status = U_ZERO_ERROR;
    ucnv_toUnicode(from.get(), &target, target_end, &source, source_end, nullptr,
                   /*flush=*/true, &status);
    used = static_cast<std::size_t>(target - reinterpret_cast<UChar*>(utf16.data()));
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      utf16.resize(utf16.size() * 2);
      continue;
    }
    if (U_FAILURE(status))
      unreadable_at(path, "a szöveg nem \"" + encoding + "\" kódolású", line_so_far());
    break;
  }

  // A lone surrogate has no UTF-8 form.
  for (std::size_t i = 0; i < used;) {
    UChar32 c;
    U16_NEXT(utf16.data(), i, used, c);
    if (U_IS_SURROGATE(c)) {
      used = i - 1;
      unreadable_at(path, "a szöveg nem \"" + encoding + "\" kódolású", line_so_far());
    }
  }

  // Measure the UTF-8 first: the text is kept for the whole run, so it gets
  // exactly its size.
  const UChar* units = reinterpret_cast<const UChar*>(utf16.data());
  int32_t length = 0;
  status = U_ZERO_ERROR;
  u_strToUTF8(nullptr, 0, &length, units, static_cast<int32_t>(used), &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
    unreadable(path, "a karakterkódolás nem alakítható át");
  std::string out(static_cast<std::size_t>(length), '\0');
  status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), length, &length, units, static_cast<int32_t>(used), &status);
  if (U_FAILURE(status)) unreadable(path, "a karakterkódolás nem alakítható át");
  return out;
}

}  // namespace

std::string decode_to_utf8(const std::string& path, std::string bytes) {
  std::string_view view(bytes);
  if (starts_with(view, "\xEF\xBB\xBF")) {
    bytes.erase(0, 3);
    check_utf8(path, bytes);
    return bytes;
  }
  if (starts_with(view, std::string_view("\xFF\xFE\0\0", 4)))
    return convert_to_utf8(path, view.substr(4), "UTF-32LE");
  if (starts_with(view, std::string_view("\0\0\xFE\xFF", 4)))
    return convert_to_utf8(path, view.substr(4), "UTF-32BE");
  if (starts_with(view, "\xFF\xFE"))
    return convert_to_utf8(path, view.substr(2), "UTF-16LE");
  if (starts_with(view, "\xFE\xFF"))
    return convert_to_utf8(path, view.substr(2), "UTF-16BE");
  if (starts_with(view, std::string_view("<\0?\0", 4)))
    return convert_to_utf8(path, view, "UTF-16LE");
  if (starts_with(view, std::string_view("\0<\0?", 4)))
    return convert_to_utf8(path, view, "UTF-16BE");

  std::optional<std::string> encoding = declared_encoding(view);
  std::string name = encoding ? lower_ascii(*encoding) : "utf-8";
  if (name == "utf-8" || name == "utf8") {
    check_utf8(path, bytes);
    return bytes;
  }
  return convert_to_utf8(path, view, *encoding);
}

namespace {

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
    std::size_t line =
        1 + static_cast<std::size_t>(
                std::lower_bound(line_ends.begin(), line_ends.end(), offset) -
                line_ends.begin());
    unreadable_at(path, parse_problem(result.status), line);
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
          found[t].emplace_back(node.internal_object());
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
