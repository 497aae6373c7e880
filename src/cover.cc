#include "cover.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calendar.h"
#include "code_list.h"
#include "cover_day.h"
#include "cover_dialogue.h"
#include "cover_plan.h"
#include "days.h"
#include "month_covers.h"

namespace pelvida {

namespace {

// A weekday of the timetable asked for: its index, and its date when it was
// named by the clock ("ma", "holnap").
struct AskedWeekday {
  int nap_idx = 0;
  std::optional<Date> date;
};

// The weekday asked for; nullopt once it is reported. The line is read by
// typed_day, which reads the clock once; a cut line names no day.
std::optional<AskedWeekday> ask_weekday(console::Console& console, const clock::Now& now) {
  console::OfferedCompletions offered(console, {"H", "K", "Sz", "Cs", "P", "ma", "holnap"},
                                      "days");
  const std::string line = ask(console, "Melyik napon? (H, K, Sz, Cs, P, ma, holnap) ");
  const TypedDay day = console.line_was_cut() ? TypedDay{std::nullopt, kNoSuchDayReport}
                                              : typed_day(line, now);
  if (!day.index) {
    console.out() << "HIBA!\n" << day.problem << "\n";
    return std::nullopt;
  }
  return AskedWeekday{*day.index, day.date};
}

// The date of the weekday asked for: its own for "ma" and "holnap", else
// the nearest day of that weekday from today on (today included), by one
// reading of `now`; nullopt when the clock gives no date.
std::optional<Date> date_asked(const AskedWeekday& weekday, const clock::Now& now) {
  if (weekday.date) return weekday.date;
  const std::optional<Date> today = date_of(now());
  if (!today) return std::nullopt;
  return add_days(*today, (weekday.nap_idx - weekday_of(*today) + 7) % 7);
}

}  // namespace

void helyettesitot_keres(const Tables& tables, LazyCoverIndex& index,
                         console::Console& console, const clock::Now& now,
                         const std::string& record_folder) {
  std::optional<TypedAway> away = ask_who_is_away(tables, index, console);
  if (!away) return;
  const std::optional<AskedWeekday> weekday = ask_weekday(console, now);
  if (!weekday) return;
  // Today's and tomorrow's week is known when the settings name the cycle's
  // first week.
  const std::optional<int> week = choose_week(tables, weekday->date, console);
  if (!week) return;

  const CoverQuestion question{std::move(away->teachers), std::move(away->classes),
                               weekday->nap_idx, *week};
  print_away_unless_all_day(tables, index.get(), question, console);
  const DayToCover day =
      list_cover_lessons(tables, index.get(), question, week_label(tables, *week), console);
  if (!day.listed.empty()) {
    PlanContext context;
    if (!record_folder.empty())
      if (const std::optional<Date> date = date_asked(*weekday, now))
        context.month_covers = month_covers_before(record_folder, tables.timetables, *date);
    console.out() << "\nJavasolt helyettesítők:\n";
    print_cover_lines(console, question.nap_idx,
                      record_lines(tables, day, choose_substitutes(day, context)), false);
  }
  print_left_out(console, tables.kivetelek.tanarok);
}

}  // namespace pelvida
