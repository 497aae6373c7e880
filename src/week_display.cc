#include "week_display.h"

#include <algorithm>
#include <ostream>

#include "platform/table.h"
#include "platform/unicode.h"
#include "seged.h"
#include "util.h"

namespace pelvida {
namespace {

const std::string& subject_short(const SubjectsDict& subjects, const std::string& id) {
  auto found = subjects.find(id);
  return found == subjects.end() ? id : found->second.short_;
}

}  // namespace

std::string slot_text(const Slot& slot, const SubjectsDict& subjects_dict,
                      const GroupsDict& groups_dict,
                      const SubjectsDict& subjects_du_dict,
                      const ClassesDuDict& classes_du_dict) {
  if (!slot.shows_lesson()) return "---";
  std::string who;
  std::string what;
  if (slot.from == Export::main) {
    // Every group id is a key in a sound export; the first one is shown.
    std::string first(split_at(slot.group, ',').front());
    auto group = groups_dict.find(first);
    who = group == groups_dict.end() ? first : group->second.name;
    what = subject_short(subjects_dict, slot.subject);
  } else {
    auto whole = classes_du_dict.find(slot.group);
    if (whole != classes_du_dict.end()) {
      who = whole->second;
    } else {
      std::string first(split_at(slot.group, ',').front());
      auto class_du = classes_du_dict.find(first);
      who = class_du == classes_du_dict.end() ? first : class_du->second;
    }
    what = subject_short(subjects_du_dict, slot.subject);
  }
  return who + " (" + what + ")";
}

namespace {

// The text of a slot's cell: its slot_text, or where the weeks of an A/B
// timetable differ there, a line for each week: its label, ": " and that
// week's text.
template <typename TextOf>
std::string cell_text(const Slot& slot, const std::vector<std::string>& week_labels,
                      TextOf text_of) {
  std::string text = text_of(slot);
  if (slot.same_every_week() || week_labels.empty()) return text;
  std::vector<std::string> by_week;
  for (std::size_t week = 0; week < week_labels.size(); ++week)
    by_week.push_back(text_of(slot.in_week(static_cast<int>(week))));
  if (std::all_of(by_week.begin(), by_week.end(),
                  [&](const std::string& week_text) { return week_text == by_week.front(); }))
    return by_week.front();
  text.clear();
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
  std::string code = unicode::to_upper(ask(console, "Add meg a tanár kódját! "));
  // A cut line names no teacher, whatever its start matches.
  const std::string* key =
      console.line_was_cut() ? nullptr : find_teacher(timetables, lookup, code);
  if (key == nullptr) {
    console.out() << "HIBA!\nIlyen kóddal nem találtam tanárt az órarendben.\n";
    return;
  }
  const Timetable& timetable = timetables.find(*key)->second;

  std::vector<std::string> header = {""};
  header.insert(header.end(), kDayNames.begin(), kDayNames.end());
  std::vector<std::vector<std::string>> rows;
  for (int ora_idx = 0; ora_idx < kPeriods; ++ora_idx) {
    std::string label = " ";
    label += std::to_string(ora_idx + 1);
    label += ". óra ";
    std::vector<std::string> row = {std::move(label)};
    for (int nap_idx = 0; nap_idx < kDays; ++nap_idx)
      row.push_back(cell_text(timetable[nap_idx][ora_idx], week_labels, [&](const Slot& slot) {
        return slot_text(slot, subjects_dict, groups_dict, subjects_du_dict, classes_du_dict);
      }));
    rows.push_back(std::move(row));
  }
  console.out() << table::render(header, rows, console.width()) << "\n";
}

}  // namespace pelvida
