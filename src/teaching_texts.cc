/*
 * Builds two indexes, from group text and from subject text to the teachers with such lessons. The
 * constructor walks teachers, days, slots and weeks in one pass and files both texts of each taken
 * lesson; of_group() and of_subject() then only look up.
 */
#include "teaching_texts.h"

#include "week_display.h"

namespace pelvida {

namespace {

// Adds `teacher` to the teachers of `text`, once; the empty text matches
// nothing and keeps none. Teachers come in ascending order.
template <typename ByText>
void add(ByText& by_text, std::string text, std::uint32_t teacher) {
  if (text.empty()) return;
  std::vector<std::uint32_t>& teachers = by_text[std::move(text)];
  // Looking at the last entry is enough, since one teacher's lessons are all filed before the next
  // teacher's: 0, 0, 1 is kept as 0, 1.
  if (teachers.empty() || teachers.back() != teacher) teachers.push_back(teacher);
}

}  // namespace

TeachingTexts::TeachingTexts(const Timetables& timetables, int week_count,
                             const SubjectsDict& subjects_dict, const GroupsDict& groups_dict,
                             const SubjectsDict& subjects_du_dict,
                             const ClassesDuDict& classes_du_dict) {
  std::uint32_t teacher = 0;
  for (const auto& [code, timetable] : timetables) {
    for (const auto& day : timetable)
      for (const Slot& slot : day) {
        // A slot that is the same every week is read once, through week 0.
        const int weeks_to_read = slot.same_every_week() ? 1 : week_count;
        for (int week = 0; week < weeks_to_read; ++week) {
          const SlotContent& content = slot.in_week(week);
          if (!content.taken()) continue;
          add(by_group_, group_text(content, groups_dict, classes_du_dict), teacher);
          add(by_subject_, subject_text(content, subjects_dict, subjects_du_dict), teacher);
        }
      }
    // Teachers without a taken lesson are counted too, so the number stays a place in the
    // timetables.
    ++teacher;
  }
}

const std::vector<std::uint32_t>& TeachingTexts::of(const ByText& by_text, std::string_view text) {
  // Static, so that the reference returned for an unknown text outlives the call.
  static const std::vector<std::uint32_t> kNobody;
  auto found = by_text.find(text);
  return found == by_text.end() ? kNobody : found->second;
}

const std::vector<std::uint32_t>& TeachingTexts::of_group(std::string_view text) const {
  return of(by_group_, text);
}

const std::vector<std::uint32_t>& TeachingTexts::of_subject(std::string_view text) const {
  return of(by_subject_, text);
}

}  // namespace pelvida
