// The cover record of a day: the lessons of the absent teachers and who
// took each, as menu 8 saves them into the log, the sheet prints them and
// the monthly report counts them. Every text is kept as the plan showed it,
// so that a saved day outlives the export it was made from.
#ifndef PELVIDA_COVER_RECORD_H_
#define PELVIDA_COVER_RECORD_H_

#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"

namespace pelvida {

// The record folder, relative to the working folder (the school's folder,
// which holds "asc"): the log, the day's sheets and the month's tables.
inline constexpr const char* kRecordFolder = "helyettesitesek";

// One line of a day's cover record: a lesson of an absent teacher.
struct CoverLine {
  // What became of the lesson.
  enum class Kind {
    kCover,            // a substitute took it
    kCancelled,        // it was not held ("elmarad")
    kHeldByColleague,  // the lesson's other teachers held it without a substitute
  };

  int period = 0;                   // 1-9
  std::vector<std::string> absent;  // the absent teachers' codes, as the plan line names them
  std::string lesson;   // as the line shows it: cell[, osztály: ...][, terem: ...]
  std::string cell;     // group and subject, as the week grid shows them: "fiúk (mat)"
  std::string subject;  // the subject's short name: "mat"
  std::string classes;  // the classes as shown, joined by ", " ("9.A, 9.B"); may be empty
  std::string rooms;    // the rooms as shown, joined by ", "; may be empty
  Kind kind = Kind::kCover;
  // kCover: the substitute's code; kHeldByColleague: the lesson's other
  // teachers who hold it, as shown ("ABC, DEF"); kCancelled: empty.
  std::string substitute;
  bool qualified = false;  // kCover: the substitute teaches that subject

  friend bool operator==(const CoverLine&, const CoverLine&) = default;
};

// A saved day: its date, its lines in plan order, and when it was saved.
struct CoverDay {
  Date date;
  std::vector<CoverLine> lines;
  // The local time of the save, "2026-12-15 10:05:31", as the log wrote it;
  // empty in a day not saved yet, and not read by saving.
  std::string saved_at;

  friend bool operator==(const CoverDay&, const CoverDay&) = default;
};

// What a line says of who took the lesson, for every place that shows it
// (the answer on screen, the sheet, the table): the substitute's code,
// "elmarad" for a cancelled lesson, held_text() of the colleagues who hold
// it.
std::string substitute_text(const CoverLine& line);

// The colleagues who hold a lesson without a substitute: "ABC tartja", or
// "ABC, DEF tartják" for several.
std::string held_text(std::string_view colleagues);

// The absent teachers of a line, as its plan line names them: their codes
// joined by ", ".
std::string absent_text(const CoverLine& line);

}  // namespace pelvida

#endif  // PELVIDA_COVER_RECORD_H_
