// The program: the loading sequence, the main menu loop and the reports that
// end a run early.
#ifndef PELVIDA_PELVIDA_H_
#define PELVIDA_PELVIDA_H_

#include <string>
#include <utility>
#include <vector>

#include "cover_index.h"
#include "cover_record.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file.h"
#include "tables.h"

namespace pelvida {

// Builds every table from the two exports, read through `load`. Throws
// file::Missing or file::Unreadable.
Tables load_tables(const file::LoadFile& load);

// What the menu keeps from one choice to the next during a run, beside the
// tables it reads.
struct MenuState {
  MenuState(const Tables& tables, std::string record_folder)
      : cover_index(tables), record_folder(std::move(record_folder)) {}
  LazyCoverIndex cover_index;  // who teaches what, for the cover search
  // Where the cover record is kept (menus 8 and 9), relative to the working
  // folder.
  std::string record_folder;
};

// Shows the main menu once, reads a choice and serves it. Returns false when
// the run is to end ("0"). Throws EndOfInput when the input ends. `now` is
// the clock that "ma", "holnap" and "most" are read by.
bool menu(const Tables& tables, MenuState& state, console::Console& console,
          const clock::Now& now = clock::local_now);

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
// unreadable export. The cover record (menus 8 and 9) is kept in
// `record_folder`.
RunEnd pelvida_main(console::Console& console, const file::LoadFile& load = file::read_file,
                    const file::LoadFile& load_kivetelek = {},
                    const clock::Now& now = clock::local_now,
                    const std::string& record_folder = kRecordFolder);

}  // namespace pelvida

#endif  // PELVIDA_PELVIDA_H_
