/*
 * Prints one teacher's timetable as a table and makes the texts its cells hold.
 * timetable_to_screen asks for a code, finds the teacher and walks the grid; each cell goes
 * through cell_text to slot_text, which joins group_text and subject_text. A slot's content
 * carries the export it came from, and that decides which dictionaries its ids are looked up in.
 * An id without an entry is shown itself, made printable, so a gap in a dictionary does not stop
 * the table.
 */
#include "week_display.h"

#include <algorithm>
#include <ostream>

#include "days.h"
#include "platform/table.h"
#include "platform/unicode.h"
#include "util.h"

namespace pelvida {

std::string group_text(const SlotContent& content, const GroupsDict& groups_dict,
                       const ClassesDuDict& classes_du_dict) {
  const std::string_view group = content.group;
  // Every group id is a key in a sound export; the first one is shown.
  const std::string_view first = group.substr(0, group.find(','));
  if (content.from == Export::main) {
    auto group = groups_dict.find(first);
    return group == groups_dict.end() ? printable_text(first) : group->second.name;
  }
  // The afternoon dictionary can have an entry for the comma-separated list as a whole, so that is
  // tried before the first id alone; for a single id the two lookups are the same.
  auto whole = classes_du_dict.find(group);
  if (whole != classes_du_dict.end()) return whole->second;
  auto class_du = classes_du_dict.find(first);
  return class_du == classes_du_dict.end() ? printable_text(first) : class_du->second;
}

std::string subject_text(Export from, std::string_view subject,
                         const SubjectsDict& subjects_dict, const SubjectsDict& subjects_du_dict) {
  // An id is looked up only in its own export's dictionary, so equal ids in the two exports are
  // not mixed up.
  const SubjectsDict& subjects = from == Export::main ? subjects_dict : subjects_du_dict;
  auto found = subjects.find(subject);
  return found == subjects.end() ? printable_text(subject) : found->second.short_;
}

std::string subject_text(const SlotContent& content, const SubjectsDict& subjects_dict,
                         const SubjectsDict& subjects_du_dict) {
  return subject_text(content.from, content.subject, subjects_dict, subjects_du_dict);
}

std::string slot_text(const SlotContent& content, const SubjectsDict& subjects_dict,
                      const GroupsDict& groups_dict, const SubjectsDict& subjects_du_dict,
                      const ClassesDuDict& classes_du_dict) {
  if (!content.shows_lesson()) return "---";
  return group_text(content, groups_dict, classes_du_dict) + " (" +
         subject_text(content, subjects_dict, subjects_du_dict) + ")";
}

namespace {

// The text of a slot's cell: the text of what it holds, or where the weeks
// of an A/B timetable differ there, a line for each week: its label, ": "
// and that week's text.
template <typename TextOf>
std::string cell_text(const Slot& slot, const std::vector<std::string>& week_labels,
                      TextOf text_of) {
  // Week 0 stands for all weeks here. Leaving when there are no labels also ensures that `by_week`
  // has an element for front() below.
  if (slot.same_every_week() || week_labels.empty()) return text_of(slot.in_week(0));
  std::vector<std::string> by_week;
  for (std::size_t week = 0; week < week_labels.size(); ++week)
    by_week.push_back(text_of(slot.in_week(static_cast<int>(week))));
  // Slots that differ can still read alike, for instance two ids with the same name; a line for
  // each week would then only repeat one text.
  if (std::all_of(by_week.begin(), by_week.end(),
                  [&](const std::string& week_text) { return week_text == by_week.front(); }))
    return by_week.front();
  std::string text;
  // With labels "A" and "B" and a lesson in week 0 only, the cell reads "A: g1 (s)" and, on the
  // next line, "B: ---".
  for (std::size_t week = 0; week < week_labels.size(); ++week) {
    if (week > 0) text += '\n';
    text += week_labels[week] + ": " + by_week[week];
  }
  return text;
}

}  // namespace

void timetable_to_screen(const Timetables& timetables,
                         const SubjectsDict& subjects_dict,
                         const GroupsDict& groups_dict,
                         const SubjectsDict& subjects_du_dict,
                         const ClassesDuDict& classes_du_dict,
                         const TeacherLookup& lookup, console::Console& console,
                         const std::vector<std::string>& week_labels) {
  // The question has to come before line_was_cut, which is asked about the line just read.
  std::string code = unicode::to_upper(ask(console, "Add meg a tanár kódját! "));
  // A cut line names no teacher, whatever its start matches.
  const std::string* key =
      console.line_was_cut() ? nullptr : find_teacher(timetables, lookup, code);
  if (key == nullptr) {
    console.out() << "HIBA!\nIlyen kóddal nem találtam tanárt az órarendben.\n";
    return;
  }
  // The result of find is dereferenced unchecked, which relies on find_teacher returning null or a
  // key present in `timetables`.
  const Timetable& timetable = timetables.find(*key)->second;

  std::vector<std::string> header = {""};
  header.insert(header.end(), kDayNames.begin(), kDayNames.end());
  std::vector<std::vector<std::string>> rows;
  // The grid is indexed by day first, but the table has a row for each period, so periods are the
  // outer loop and the day changes along the row.
  for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
    std::string label = " ";
    label += std::to_string(ora_idx + 1);
    label += ". óra ";
    std::vector<std::string> row = {std::move(label)};
    for (int nap_idx = 0; nap_idx < kDays; ++nap_idx)
      row.push_back(
          cell_text(timetable[nap_idx][ora_idx], week_labels, [&](const SlotContent& content) {
            return slot_text(content, subjects_dict, groups_dict, subjects_du_dict,
                             classes_du_dict);
          }));
    rows.push_back(std::move(row));
  }
  console.out() << table::render(header, rows, console.width()) << "\n";
}

}  // namespace pelvida
