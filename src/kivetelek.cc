#include "kivetelek.h"

#include <cstdint>

#include "pelvida_vizsgalo.h"
#include "platform/xml.h"
#include "terem_orarend.h"

namespace pelvida {
namespace {

template <typename List>
std::vector<std::string> as_strings(const List& list) {
  return std::vector<std::string>(list.begin(), list.end());
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// True when `text` is well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
bool is_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<std::uint8_t>(text[i]);
    std::size_t extra;
    std::uint32_t min;
    std::uint32_t code;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if (byte >= 0xC2 && byte <= 0xDF) {
      extra = 1, min = 0x80, code = byte & 0x1F;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      extra = 2, min = 0x800, code = byte & 0x0F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      extra = 3, min = 0x10000, code = byte & 0x07;
    } else {
      return false;
    }
    if (text.size() - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string quoted(std::string_view text) { return "„" + std::string(text) + "”"; }

}  // namespace

const std::vector<std::string>& beepitett_tanar_kivetelek() {
  static const std::vector<std::string> list = as_strings(pelvida_vizsgalo::KIVETELEK);
  return list;
}

const std::vector<std::string>& beepitett_terem_kivetelek() {
  static const std::vector<std::string> list = as_strings(terem_orarend::KIVETELEK);
  return list;
}

Kivetelek beepitett_kivetelek() {
  return Kivetelek{beepitett_tanar_kivetelek(), beepitett_terem_kivetelek()};
}

std::variant<Kivetelek, KivetelekHiba> kivetelek_elemzese(std::string_view text,
                                                          Kivetelek alap) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  bool tanarok_given = false;
  bool termek_given = false;
  std::size_t sor = 0;
  while (!text.empty()) {
    ++sor;
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);

    if (!is_utf8(line)) return KivetelekHiba{sor, "a szöveg nem UTF-8 kódolású"};
    line = trim(line);
    if (line.empty() || line.front() == '#') continue;
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return KivetelekHiba{sor, "hiányzik az egyenlőségjel"};
    std::string_view key = trim(line.substr(0, equals));
    std::vector<std::string>* list = nullptr;
    bool* given = nullptr;
    if (key == "tanárok") {
      list = &alap.tanarok, given = &tanarok_given;
    } else if (key == "termek") {
      list = &alap.termek, given = &termek_given;
    } else if (key.empty()) {
      return KivetelekHiba{sor, "hiányzik a kulcs az egyenlőségjel elől"};
    } else {
      return KivetelekHiba{sor, "ismeretlen kulcs: " + quoted(key)};
    }
    if (*given) return KivetelekHiba{sor, "a " + quoted(key) + " kulcs már szerepelt"};
    *given = true;

    list->clear();
    std::string_view value = line.substr(equals + 1);
    for (;;) {
      std::size_t comma = value.find(',');
      std::string_view name = trim(value.substr(0, comma));
      if (!name.empty()) list->emplace_back(name);
      if (comma == std::string_view::npos) break;
      value.remove_prefix(comma + 1);
    }
  }
  return alap;
}

std::string kivetelek_hiba_szovege(const std::string& path, const KivetelekHiba& hiba) {
  return "Az \"" + path + "\" fájl hibás: " + hiba.ok + " (" + std::to_string(hiba.sor) +
         ". sor).";
}

Kivetelek kivetelek_beolvasasa(const LoadFile& load) {
  std::string text;
  try {
    text = load(kKivetelekPath);
  } catch (const xml::FileMissing&) {
    return beepitett_kivetelek();  // the file is optional
  }
  auto result = kivetelek_elemzese(text, beepitett_kivetelek());
  if (auto* hiba = std::get_if<KivetelekHiba>(&result))
    throw xml::FileUnreadable{kivetelek_hiba_szovege(kKivetelekPath, *hiba)};
  return std::get<Kivetelek>(std::move(result));
}

}  // namespace pelvida
