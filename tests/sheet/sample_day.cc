// A busy day's cover sheet, for the check that a day of 30 lines prints on
// one A4 page that a board can show: writes the page's HTML, or with
// --texts the texts the page must show, one a line: the save's number and
// time, who is away and when (a colleague away all week who has no lesson
// that day among them) and which classes, and of each line its period with
// its time, its classes, a cover's colleague or "elmarad", its mark and its
// note.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cover_record.h"
#include "cover_sheet.h"
#include "period_times.h"

namespace {

using Kind = pelvida::CoverLine::Kind;
using Mark = pelvida::CoverLine::Mark;

// A school's bells: 45-minute periods from 8:00, breaks of 10 minutes and
// a long one of 15 after period 3.
pelvida::PeriodTimes bells() {
  pelvida::PeriodTimes times;
  int start = 8 * 60;
  for (std::size_t p = 0; p < times.size(); ++p) {
    times[p] = pelvida::PeriodTime{start, start + 45};
    start += 45 + (p == 2 ? 15 : 10);
  }
  return times;
}

// Thirty lines as a school of four grades gives them: subjects by their
// full names, groups, several classes and rooms, every kind of line, notes
// and the marks of a second save.
pelvida::CoverDay busy_day() {
  struct Lesson {
    const char* subject;
    const char* subject_name;
    const char* group;
    const char* classes;
    const char* rooms;
  };
  const Lesson kLessons[] = {
      {"angol", "angol nyelv", "angol haladó", "9.A", "203"},
      {"tesi", "testnevelés", "Lányok", "10.B", "kistesi"},
      {"info", "informatika", "1. csoport", "11.C, 11.A", "info1"},
      {"mat", "matematika", "12.C", "12.C", "106"},
      {"magy", "magyar nyelv és irodalom", "9.B", "9.B", "nyelvi"},
      {"tesi", "testnevelés", "Fiúk", "10.A, 10.C", "tesi, U"},
      {"töri", "történelem", "11.B", "11.B", "12"},
  };
  const char* const kSubstitutes[] = {"MOL", "LAK", "SZA", "PAP", "FEK", "MÉS", "NÉM", "RÁC"};
  const char* const kNotes[] = {"terem: 105", "dolgozat", "könyvtár"};
  pelvida::CoverDay day;
  day.date = {2026, 12, 15};
  day.saved_at = "2026-12-15 10:02:41";
  day.revision = 2;
  // KOV is away all week and has no lesson on Tuesdays.
  day.away = {{"KOV", {}}, {"GAL", {}}, {"HOR", {3, 5}}, {"LUK", {}}, {"OLA", {4, 9}}};
  day.classes_away = {{"11.B", {1, 4}}};
  for (int i = 0; i < 30; ++i) {
    const Lesson& lesson = kLessons[i % 7];
    pelvida::CoverLine line;
    line.period = 1 + i % 9;
    // Those away in the line's period take turns; some lessons have two.
    std::vector<std::string> away_then;
    for (const pelvida::AwayTeacher& away : day.away)
      if (away.code != "KOV" && away.periods.holds(line.period)) away_then.push_back(away.code);
    line.absent = {away_then[i % away_then.size()]};
    if (i % 7 == 3) line.absent.push_back(away_then[(i + 1) % away_then.size()]);
    line.subject = lesson.subject;
    line.subject_name = lesson.subject_name;
    line.group = lesson.group;
    line.cell = line.group + " (" + line.subject + ")";
    line.classes = lesson.classes;
    line.rooms = lesson.rooms;
    line.lesson = line.cell + ", osztály: " + line.classes + ", terem: " + line.rooms;
    if (line.classes == "11.B" && line.period <= 4) {
      line.kind = Kind::kClassAway;  // 11.B is on a trip until period 4
    } else if (i % 10 == 4) {
      line.kind = Kind::kCancelled;
    } else if (i % 10 == 7) {
      line.kind = Kind::kHeldByColleague;
      line.holders = {"CSZ", "JÓZ"};
    } else if (i == 9) {
      line.kind = Kind::kHeldByColleague;
      line.holders = {"CCC", "DDD", "EEE", "FFF", "GGG"};
    } else if (i % 10 == 8) {
      line.kind = Kind::kMerged;
      line.substitute = kSubstitutes[i % 8];
    } else {
      line.substitute = kSubstitutes[i % 8];
      line.qualified = i % 3 == 0;
    }
    if (i % 4 == 1) line.note = kNotes[i % 3];
    if (i % 11 == 5) line.mark = Mark::kNew;
    if (i % 6 == 2) line.mark = Mark::kChanged;
    day.lines.push_back(line);
  }
  return day;
}

}  // namespace

int main(int argc, char** argv) {
  const pelvida::CoverDay day = busy_day();
  const pelvida::PeriodTimes times = bells();
  if (argc == 2 && std::string_view(argv[1]) == "--texts") {
    // Each text stands on one line of the page: a cell's text that may
    // wrap (a long list of colleagues, a note after a mark) is left out.
    std::cout << "2. változat, 10:02\nHiányzik:\nNincs bent:\n";
    for (const pelvida::AwayTeacher& away : day.away) std::cout << away_text(away) << "\n";
    for (const pelvida::AwayClass& away : day.classes_away) std::cout << away_text(away) << "\n";
    for (const pelvida::CoverLine& line : day.lines) {
      std::cout << line.period << ". " << period_time_text(*times[line.period - 1]) << "\n"
                << line.classes << "\n";
      if (line.kind == Kind::kCover) std::cout << line.substitute << "\n";
      if (line.kind == Kind::kCancelled) std::cout << "elmarad\n";
      if (line.mark == Mark::kNew) std::cout << "új\n";
      if (line.mark == Mark::kChanged) std::cout << "változott\n";
      if (line.mark == Mark::kSame && !line.note.empty()) std::cout << line.note << "\n";
    }
    std::cout << "igazgatóhelyettes\n";
    return 0;
  }
  std::cout << pelvida::cover_sheet_html(day, times);
  return 0;
}
