// A busy day's cover sheet, for the check that a day of 30 lines prints on
// one A4 page: writes the page's HTML, or with --texts the class and the
// substitute of each line, one a line, which the page must show.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cover_record.h"
#include "cover_sheet.h"

namespace {

// Thirty lines as a school of four grades gives them: long group names,
// several classes and rooms, colleagues who hold a lesson, cancelled ones.
pelvida::CoverDay busy_day() {
  const char* const kCells[] = {"angol haladó (angol)", "Lányok (tesi)", "1. csoport (info)",
                                "Egész osztály (mat)", "német kezdő (német)", "Fiúk (tesi)"};
  const char* const kClasses[] = {"9.A", "10.B", "11.C, 11.A", "12.C", "9.B", "10.A, 10.C"};
  const char* const kRooms[] = {"203", "kistesi", "info1", "106", "nyelvi", "tesi, U"};
  const char* const kAbsent[] = {"GAL", "HOR", "LUK", "BAL", "SIM"};
  const char* const kSubstitutes[] = {"MOL", "LAK", "SZA", "KOV", "FEK", "MÉS", "NÉM", "RÁC"};
  pelvida::CoverDay day;
  day.date = {2026, 12, 15};
  day.saved_at = "2026-12-15 07:45:12";
  for (int i = 0; i < 30; ++i) {
    pelvida::CoverLine line;
    line.period = 1 + i % 9;
    line.absent = {kAbsent[i % 5]};
    if (i % 7 == 3) line.absent.push_back(kAbsent[(i + 1) % 5]);
    line.cell = kCells[i % 6];
    line.classes = kClasses[i % 6];
    line.rooms = kRooms[i % 6];
    line.lesson = line.cell + ", osztály: " + line.classes + ", terem: " + line.rooms;
    line.subject = "mat";
    if (i % 10 == 4) {
      line.kind = pelvida::CoverLine::Kind::kCancelled;
    } else if (i % 10 == 7) {
      line.kind = pelvida::CoverLine::Kind::kHeldByColleague;
      line.holders = {"CSZ", "JÓZ"};
    } else {
      line.substitute = kSubstitutes[i % 8];
      line.qualified = i % 3 == 0;
    }
    day.lines.push_back(line);
  }
  return day;
}

}  // namespace

int main(int argc, char** argv) {
  const pelvida::CoverDay day = busy_day();
  if (argc == 2 && std::string_view(argv[1]) == "--texts") {
    for (const pelvida::CoverLine& line : day.lines)
      std::cout << line.classes << "\n" << pelvida::substitute_text(line) << "\n";
    return 0;
  }
  std::cout << pelvida::cover_sheet_html(day);
  return 0;
}
