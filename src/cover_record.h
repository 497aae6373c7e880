// The cover record of a day: who was away and when, which classes, the
// lessons of the absent teachers and what became of each, as menu 8 saves
// them into the log, the sheet prints them and the report counts them.
// Every text is kept as the plan showed it, so that a saved day outlives
// the export it was made from.
#ifndef PELVIDA_COVER_RECORD_H_
#define PELVIDA_COVER_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"
#include "period_range.h"

namespace pelvida {

// The record folder, relative to the working folder (the school's folder,
// which holds "asc"): the log, the day's sheets and the tables.
inline constexpr const char* kRecordFolder = "helyettesitesek";

// A colleague away, and when.
struct AwayTeacher {
  std::string code;
  PeriodRange periods;
  friend bool operator==(const AwayTeacher&, const AwayTeacher&) = default;
};

// A class away (a trip, an exam), and when.
struct AwayClass {
  std::string name;  // as the export names it
  PeriodRange periods;
  friend bool operator==(const AwayClass&, const AwayClass&) = default;
};

// One line of a day's cover record: a lesson of an absent teacher.
struct CoverLine {
  // What became of the lesson.
  enum class Kind {
    kCover,            // a substitute took it
    kCancelled,        // it was not held ("elmarad")
    kHeldByColleague,  // the lesson's other teachers held it without a substitute
    kMerged,           // a colleague teaching then took its class with their own
    kClassAway,        // its classes were away: nobody needed
  };
  // How it stands to the save of the day before this one.
  enum class Mark {
    kSame,     // as it was (or the day's first save)
    kNew,      // added since
    kChanged,  // another colleague, kind or note since
  };

  int period = 0;                   // 1-9
  std::vector<std::string> absent;  // the absent teachers' codes, as the plan line names them
  std::string lesson;   // as the line shows it: cell[, osztály: ...][, terem: ...]
  std::string cell;     // group and subject, as the week grid shows them: "fiúk (mat)"
  std::string subject;  // the subject's short name: "mat"
  std::string subject_name;  // its name in full ("matematika"); empty in lines of old logs
  std::string group;    // the group as the week grid shows it ("fiúk"); empty in old logs
  std::string classes;  // the classes as shown, joined by ", " ("9.A, 9.B"); may be empty
  std::string rooms;    // the rooms as shown, joined by ", "; may be empty
  Kind kind = Kind::kCover;
  // kCover and kMerged: the colleague's code (empty for a cover nobody is
  // left for); else empty.
  std::string substitute;
  // kHeldByColleague: every colleague who holds it, a code each; else empty.
  std::vector<std::string> holders;
  bool qualified = false;  // kCover, kMerged: the colleague teaches that subject
  std::string note;        // the deputy head's note: a reason, a room change
  Mark mark = Mark::kSame;

  friend bool operator==(const CoverLine&, const CoverLine&) = default;
};

// A saved day: its date, who was away and which classes, its lines in plan
// order, and which save of the day it is, and when.
struct CoverDay {
  Date date;
  std::vector<AwayTeacher> away;         // in the order typed
  std::vector<AwayClass> classes_away;   // in the order typed
  std::vector<CoverLine> lines;
  // The local time of the save, "2026-12-15 10:05:31", as the log wrote it;
  // empty in a day not saved yet, and not read by saving.
  std::string saved_at;
  // The save's number: 1 for the date's first save, then 2, ...; 0 in a
  // day not saved yet, and not read by saving.
  int revision = 0;

  friend bool operator==(const CoverDay&, const CoverDay&) = default;
};

// What a line says of who took the lesson, for every place that shows it
// whole (the sheet keeps it in a column of its own): the substitute's code,
// "elmarad" for a cancelled lesson, held_text() of the colleagues who hold
// it, "KÓD összevonva" for a merge, "nincs bent az osztály" for a
// lesson of classes away. `shown_holders` holders at most are named (see
// held_text).
std::string substitute_text(const CoverLine& line, std::size_t shown_holders = SIZE_MAX);

// The codes shown, joined by ", ", then " és még N" for the N codes
// left out (none: nothing): "ABC, DEF, GHI és még 2".
std::string some_codes_text(std::span<const std::string> shown, std::size_t left_out);

// The colleagues who hold a lesson without a substitute: "ABC tartja", or
// "ABC, DEF tartják" for several; after `shown` codes, " és még N" for the
// N not shown.
std::string held_text(std::span<const std::string> holders, std::size_t shown = SIZE_MAX);

// The absent teachers of a line, as its plan line names them: their codes
// joined by ", ".
std::string absent_text(const CoverLine& line);

// The line's subject by its name, as the export names it; in a line of an
// old log, which has none, its short name.
std::string subject_name_of(const CoverLine& line);

// The line's group as the week grid shows it ("fiúk", or the class for a
// whole class); in a line of an old log, which keeps it only in `cell`,
// what stands there before " (subject)".
std::string group_of(const CoverLine& line);

// The line's group where it says more than its classes: group_of(), unless
// that is empty or one of the classes; else empty.
std::string group_beyond_classes(const CoverLine& line);

// Whether the line counts as a cover of its colleague (`substitute`): a
// cover or a merge that names one. The month's report and the plan's
// spreading of the month's covers count the same lines.
bool counts_as_cover(const CoverLine& line);

// What the dialogue and the sheet call the kind of a line, for the table's
// "Mód" column: "helyettesítés", "elmarad", "tartja", "összevonás", "nincs
// bent".
std::string_view kind_text(CoverLine::Kind kind);

// For each line of `now`, the line of `before` (by index) that stands for
// it: one of the same period and lesson, the lines of one period and
// lesson matching in order; nullopt where `before` has no more of them.
// Linear in the lines (a day may list thousands).
std::vector<std::optional<std::size_t>> matching_lines(std::span<const CoverLine> before,
                                                       std::span<const CoverLine> now);

// The lines of `now` marked against `before`, the lines of the day's save
// before: a line whose period and lesson no line of `before` has is kNew;
// one whose absent, kind, colleagues or note differ from its match there is
// kChanged; the rest kSame. Lines of one lesson and period match in order.
std::vector<CoverLine> marked_lines(std::span<const CoverLine> before, std::vector<CoverLine> now);

// The sheet's and the answers' "KOV egész nap", "OLA 4. órától".
std::string away_text(const AwayTeacher& away);
std::string away_text(const AwayClass& away);

}  // namespace pelvida

#endif  // PELVIDA_COVER_RECORD_H_
