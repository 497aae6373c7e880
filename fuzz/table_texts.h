// The fuzz target's check of what loading keeps: every text that the exports
// put into the tables (codes, names, short names, week labels, the ids a
// slot holds) is well-formed UTF-8 of characters XML allows, so that no
// export can smuggle a character XML refuses into what the program prints;
// and the texts shown as they are (codes, names, short names, week labels)
// hold no character that would move the cursor or start a terminal's control
// sequence either (tab, line feed, carriage return, DEL, U+0080-U+009F),
// which XML allows. It decodes on its own, so that it shares no fault with
// the code it checks.
#ifndef PELVIDA_FUZZ_TABLE_TEXTS_H_
#define PELVIDA_FUZZ_TABLE_TEXTS_H_

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "pelvida.h"

namespace pelvida_fuzz {

// Whether `text` is well-formed UTF-8 of characters XML 1.0 allows: tab,
// line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and
// U+10000-U+10FFFF, each in its shortest form.
inline bool xml_text(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF             ? 3
                         : lead >= 0xF0 && lead <= 0xF4             ? 4
                                                                     : 0;
    if (length == 0 || text.size() - i < length) return false;
    std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = c << 6 | (next & 0x3F);
    }
    const std::uint32_t shortest = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800
                                                                                     : 0x10000;
    if (c < shortest) return false;
    const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
    if (!allowed) return false;
    i += length;
  }
  return true;
}

// Whether `text`, an xml_text(), holds none of the characters XML allows
// that a terminal takes for control: tab, line feed, carriage return, DEL
// and U+0080-U+009F (in UTF-8, C2 80 to C2 9F).
inline bool shown_text(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == 0x9 || byte == 0xA || byte == 0xD || byte == 0x7F) return false;
    if (byte == 0xC2 && i + 1 < text.size() &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
        static_cast<unsigned char>(text[i + 1]) <= 0x9F)
      return false;
  }
  return true;
}

// Aborts, naming what it found and `complaint`, unless `ok`.
inline void expect(bool ok, std::string_view text, const char* what, const char* complaint) {
  if (ok) return;
  std::fprintf(stderr, "pelvida_fuzz: %s holds %s:", what, complaint);
  for (char c : text) std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

// Aborts unless `text` is an xml_text().
inline void expect_xml_text(std::string_view text, const char* what) {
  expect(xml_text(text), text, what, "a character XML does not allow");
}

// Aborts unless `text` is an xml_text() and a shown_text().
inline void expect_shown_text(std::string_view text, const char* what) {
  expect_xml_text(text, what);
  expect(shown_text(text), text, what, "a control character");
}

// Aborts unless every text the exports put into `tables` is an xml_text().
// The exclusion lists, which no export fills, are not looked at.
inline void check_table_texts(const pelvida::Tables& tables) {
  const int weeks = tables.week_labels.empty() ? 1 : static_cast<int>(tables.week_labels.size());
  for (const auto& [code, week] : tables.timetables) {
    expect_shown_text(code, "a teacher's code");
    for (const auto& day : week)
      for (const pelvida::Slot& slot : day)
        for (int w = 0; w < weeks; ++w) {
          expect_xml_text(slot.in_week(w).group, "a slot's group ids");
          expect_xml_text(slot.in_week(w).subject, "a slot's subject id");
        }
  }
  for (const auto* subjects : {&tables.subjects_dict, &tables.subjects_du_dict})
    for (const auto& [id, subject] : *subjects) {
      expect_xml_text(id, "a subject's id");
      expect_shown_text(subject.name, "a subject's name");
      expect_shown_text(subject.short_, "a subject's short name");
    }
  for (const auto& [id, group] : tables.groups_dict) {
    expect_xml_text(id, "a group's id");
    expect_shown_text(group.name, "a group's name");
  }
  for (const auto& [id, class_name] : tables.group_classes_dict) {
    expect_xml_text(id, "a group's id");
    expect_shown_text(class_name, "the name of a group's class");
  }
  for (const auto& [id, room] : tables.classrooms_dict) {
    expect_xml_text(id, "a room's id");
    expect_shown_text(room.short_, "a room's short name");
    expect_shown_text(room.name, "a room's name");
  }
  for (const auto& [id, short_name] : tables.classes_du_dict) {
    expect_xml_text(id, "an afternoon class's id");
    expect_shown_text(short_name, "an afternoon class's short name");
  }
  for (const std::string& label : tables.week_labels) expect_shown_text(label, "a week's label");
  for (const auto& entry : tables.teacher_lookup.by_upper)
    expect_shown_text(entry.first, "a teacher's code in capitals");
}

}  // namespace pelvida_fuzz

#endif  // PELVIDA_FUZZ_TABLE_TEXTS_H_
