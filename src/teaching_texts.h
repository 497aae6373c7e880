// Which teachers teach a class or a subject: the group and subject texts of
// every lesson each teacher holds, as the week display names them.
#ifndef PELVIDA_TEACHING_TEXTS_H_
#define PELVIDA_TEACHING_TEXTS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ordered_map.h"
#include "records.h"

namespace pelvida {

// The teachers of each group text and of each subject text, by their places
// in the order of `timetables`: those with a taken slot, in some week, on any
// day, periods 1-9, whose group text (group_text()) or subject text
// (subject_text()) it is. Built once, read by every question.
class TeachingTexts {
 public:
  // From the grids of a cycle of `week_count` weeks and the reference tables
  // that name their ids.
  TeachingTexts(const Timetables& timetables, int week_count, const SubjectsDict& subjects_dict,
                const GroupsDict& groups_dict, const SubjectsDict& subjects_du_dict,
                const ClassesDuDict& classes_du_dict);

  // The teachers who teach the group text `text`, in ascending order; none
  // for the empty text, which matches nothing.
  const std::vector<std::uint32_t>& of_group(std::string_view text) const;
  // The same for the subject text `text`.
  const std::vector<std::uint32_t>& of_subject(std::string_view text) const;

 private:
  using ByText = std::unordered_map<std::string, std::vector<std::uint32_t>,
                                    ordered_map::KeyHash, ordered_map::KeyEqual>;
  static const std::vector<std::uint32_t>& of(const ByText& by_text, std::string_view text);

  ByText by_group_;
  ByText by_subject_;
};

}  // namespace pelvida

#endif  // PELVIDA_TEACHING_TEXTS_H_
