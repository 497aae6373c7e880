// The program: the loading sequence, the main menu loop and the reports that
// end a run early.
#ifndef PELVIDA_PELVIDA_H_
#define PELVIDA_PELVIDA_H_

#include <string>
#include <vector>

#include "kivetelek.h"
#include "orarend.h"
#include "teacher_lookup.h"
#include "platform/console.h"
#include "platform/file.h"
#include "records.h"

namespace pelvida {

// The tables the menu works on, built once by the loading sequence and only
// read afterwards.
struct Tables {
  Timetables timetables;
  SubjectsDict subjects_dict;
  GroupsDict groups_dict;
  ClassroomsDict classrooms_dict;
  SubjectsDict subjects_du_dict;
  ClassesDuDict classes_du_dict;
  // What the answers call each week of a timetable that repeats over
  // several weeks (A/B weeks); empty when every week is the same.
  std::vector<std::string> week_labels;
  TeacherLookup teacher_lookup;  // typed codes to teachers, built after loading
  Kivetelek kivetelek = beepitett_kivetelek();  // the exclusion lists in force
};

// Builds every table from the two exports, read through `load`. Throws
// file::Missing or file::Unreadable.
Tables load_tables(const file::LoadFile& load);

// Shows the main menu once, reads a choice and serves it. Returns false when
// the run is to end ("0"). Throws EndOfInput when the input ends.
bool menu(const Tables& tables, console::Console& console);

// How a run ended; the value is the program's exit status.
enum class RunEnd : int {
  kFinished = 0,  // by "0" or by the end of the input
  kReported = 1,  // by a report: a file missing or unreadable, no memory
};

// The whole run: loading, then the menu until "0". A missing export gets the
// missing-file report, an unreadable one its own report, running out of
// memory a report of its own, and the end of the input one line end; every
// run ends normally, and says how. After the exports, the exclusion lists
// are read through `load_kivetelek` (kivetelek_beolvasasa); without it the
// built-in lists stand. A broken exclusion file is reported like an
// unreadable export.
RunEnd pelvida_main(console::Console& console, const file::LoadFile& load = file::read_file,
                    const file::LoadFile& load_kivetelek = {});

}  // namespace pelvida

#endif  // PELVIDA_PELVIDA_H_
