/*
 * Loads the main and afternoon timetable exports into one Tables value, then repeats a text menu
 * that passes those tables to the search, display and recording functions. pelvida_main drives it:
 * load_tables runs once, and menu runs once per choice until it returns false. The tables are
 * filled before the first menu and reach it as const, while MenuState carries what lasts from one
 * choice to the next. Failures in loading or in an operation travel as exceptions to pelvida_main,
 * which turns them into a message and a RunEnd.
 */
#include "pelvida.h"

#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "card_slot.h"
#include "cover.h"
#include "orarend.h"
#include "orarend_du.h"
#include "monthly_report.h"
#include "pelvida_vizsgalo.h"
#include "record_day.h"
#include "seged.h"
#include "teacher_lookup.h"
#include "terem_orarend.h"
#include "week_cycle.h"
#include "util.h"
#include "week_display.h"

namespace pelvida {

// Builds each table after the ones it is derived from, so the order of the calls matters.
// classes_dict is needed only here, to resolve the groups, and is not kept. Whatever `load` throws
// passes through to the caller, so no half-filled Tables is returned.
Tables load_tables(const file::LoadFile& load) {
  Tables tables;
  MainExport main_export = orarendet_beolvas(load);
  tables.subjects_dict = get_subjects_dict(main_export.subjects_xml);
  ClassesDict classes_dict = get_classes_dict(main_export.classes_xml);
  tables.groups_dict = get_groups_dict(main_export.groups_xml, classes_dict);
  tables.group_classes_dict = get_group_classes_dict(main_export.groups_xml, classes_dict);
  tables.classrooms_dict = get_classrooms_dict(main_export.classrooms_xml);
  // The weeks of an A/B timetable come from the cards of both exports, so
  // both are read before any card is placed.
  AfternoonExport afternoon = orarendet_du_beolvas(load);
  tables.period_times = get_period_times(main_export.periods_xml, afternoon.periods_du_xml);
  // Both exports go into one call, each as its cards' weeks strings with its week definitions. The
  // result holds one set of labels for the two, but separate card data for each export, which must
  // be passed on with the cards of that same export.
  const WeekCycle cycle = read_week_cycle(
      {card_weeks_strings(Export::main, main_export.cards_xml, main_export.lessons_xml),
       &main_export.weeksdefs_xml},
      {card_weeks_strings(Export::afternoon, afternoon.cards_du_xml, afternoon.lessons_du_xml),
       &afternoon.weeksdefs_du_xml});
  tables.week_labels = cycle.labels;
  // These are references into `tables`, so the teacher cards and card rooms written through them
  // below end up in the returned value.
  ExportCards& main_cards = tables.cards_of(Export::main);
  ExportCards& afternoon_cards = tables.cards_of(Export::afternoon);
  tables.timetables = create_timetables(main_export.teachers_xml, main_export.lessons_xml,
                                        main_export.cards_xml, cycle.main_cards,
                                        &main_cards.teacher_cards);
  // Adds to the timetables just created from the main export, so it cannot run before
  // create_timetables.
  timetables_append_afternoon(tables.timetables, afternoon.teachers_du_xml,
                              afternoon.lessons_du_xml, afternoon.cards_du_xml,
                              cycle.afternoon_cards, &afternoon_cards.teacher_cards);
  tables.classrooms_du_dict = get_classrooms_du_dict(afternoon.classrooms_du_xml);
  tables.subjects_du_dict = get_subjects_dict(afternoon.subjects_du_xml);
  tables.classes_du_dict = get_class_du_dicts(afternoon.classes_du_xml);
  // Each export's cards are read against its own classroom dictionary, so both dictionaries must
  // be filled by now. The two calls below take the resulting card rooms.
  main_cards.card_rooms = read_card_rooms(tables.classrooms_dict, main_export.cards_xml);
  afternoon_cards.card_rooms = read_card_rooms(tables.classrooms_du_dict, afternoon.cards_du_xml);
  create_classroom_timetables(tables.classrooms_dict, main_export.cards_xml,
                              main_cards.card_rooms, cycle.main_cards);
  mark_afternoon_classrooms(tables.classrooms_dict, tables.classrooms_du_dict,
                            afternoon.cards_du_xml, afternoon_cards.card_rooms,
                            cycle.afternoon_cards);
  // Comes after the afternoon export has been appended, because a lookup built earlier would be
  // made from the main export's timetables alone.
  tables.teacher_lookup = build_teacher_lookup(tables.timetables);
  return tables;
}

namespace {

// Whether the operation of a menu choice asks for teacher codes first (the
// others ask for a slot code).
bool asks_for_teachers(char choice) { return choice == '1' || choice == '4' || choice == '7'; }

// Whether the operation of a menu choice asks for a day or a month first,
// and offers its own words there.
bool asks_for_a_date(char choice) { return choice == '8' || choice == '9'; }

// What Tab offers at the operation's (first) prompt on a terminal: the
// teachers' codes, or the slot codes and "most".
std::vector<std::string> completions_for(char choice, const Timetables& timetables) {
  if (asks_for_a_date(choice)) return {};
  if (!asks_for_teachers(choice)) {
    // Choices 2, 3, 5 and 6 get here.
    std::vector<std::string> words = all_slot_codes();
    words.push_back("most");
    return words;
  }
  return teacher_codes(timetables);
}

// Which history Up recalls at the operation's (first) prompt.
std::string history_for(char choice) {
  // Tested first because asks_for_teachers is false for 8 and 9 too, which would otherwise share
  // the slot code history.
  if (asks_for_a_date(choice)) return "dates";
  return asks_for_teachers(choice) ? "teacher codes" : "slot codes";
}

}  // namespace

// Handles one round: prints the menu, reads a choice and runs it. Only "0" returns false; an
// unknown choice prints an error and returns true, so the caller shows the menu again.
bool menu(const Tables& tables, MenuState& state, console::Console& console,
          const clock::Now& now) {
  const std::string separator(36, '-');
  console.out() << "\n\n"
                << separator << "\n"
                << "1 - Órarendet megjelenít\n\n"
                << "2 - Pelvidást keres\n"
                << "3 - Dupla pelvidást keres\n"
                << "4 - Közös pelvidát keres\n\n"
                << "5 - Szabad termet keres\n"
                << "6 - Szabad termet keres dupla órában\n\n"
                << "7 - Helyettesítőt keres\n"
                << "8 - Helyettesítések rögzítése\n"
                << "9 - Havi kimutatás\n\n"
                << "0 - Kilépés\n"
                << separator << "\n";
  std::string choice = ask(console, "Válassz! ");
  if (choice == "0") return false;
  // The length is tested first, so choice[0] is read only when there is exactly one character.
  // Empty input and "12" are both rejected here.
  if (choice.size() != 1 || choice[0] < '1' || choice[0] > '9') {
    console.out() << "HIBA!\nNem létezik ilyen menüpont.\n";
    return true;
  }
  console.out() << "\n";
  // Created after the menu choice has been read, since the words and the history depend on it, and
  // kept in scope until menu returns, so it covers the whole operation run by the switch.
  pelvida::console::OfferedCompletions offered(
      console, completions_for(choice[0], tables.timetables), history_for(choice[0]));
  const SlotClock clock{tables.period_times, now};
  // No default case is needed, as the check above lets through only '1' to '9' and each has a
  // case.
  switch (choice[0]) {
    case '1':
      timetable_to_screen(tables.timetables, tables.subjects_dict, tables.groups_dict,
                          tables.subjects_du_dict, tables.classes_du_dict,
                          tables.teacher_lookup, console, tables.week_labels);
      break;
    case '2':
      pelvidas_kereso(tables.timetables, console, tables.kivetelek.tanarok, tables.week_labels,
                      clock);
      break;
    case '3':
      dupla_pelvidas_kereso(tables.timetables, console, tables.kivetelek.tanarok,
                            tables.week_labels, clock);
      break;
    case '4':
      kozos_pelvidat_kereso(tables.timetables, tables.teacher_lookup, console,
                            tables.week_labels);
      break;
    case '5':
      szabad_termet_keres(tables.classrooms_dict, console, tables.kivetelek.termek,
                          tables.week_labels, clock);
      break;
    case '6':
      szabad_termet_keres_duplan(tables.classrooms_dict, console, tables.kivetelek.termek,
                                 tables.week_labels, clock);
      break;
    case '7':
      // Shares state.cover_index and the record folder with choice 8, so both work on the same
      // index for the whole run.
      helyettesitot_keres(tables, state.cover_index, console, now, state.record_folder);
      break;
    case '8':
      helyettesitesek_rogzitese(tables, state.cover_index, state.record_folder, console, now);
      break;
    case '9':
      havi_kimutatas(console, state.record_folder, now);
      break;
  }
  return true;
}

namespace {

void print_missing_file_report(console::Console& console, const std::string& file) {
  console.out() << "\nHIBA!\n"
                << "Hiányzik az \"" << file << "\" nevű fájl az \"asc\" nevű mappában!\n"
                << "\n"
                << "A \"pelvida.exe\" nevű fájl mellett két alkönyvtárnak kell lennie:\n"
                << "- \"asc\" néven, aminek tartalmaznia kell az \"" << file
                << "\" fájlt, illetve\n"
                << "- \"_internal\" néven.\n";
}

}  // namespace

RunEnd pelvida_main(console::Console& console, const file::LoadFile& load,
                    const file::LoadFile& load_kivetelek, const clock::Now& now,
                    const std::string& record_folder) {
  // Starts as kReported so that a handler which prints an error can leave it alone; only a normal
  // exit and the end of input change it to kFinished.
  RunEnd end = RunEnd::kReported;
  try {
    Tables tables = load_tables(load);
    // Done before MenuState is constructed from `tables`. When load_kivetelek is empty, the step
    // is skipped and the program runs with the kivetelek that load_tables left.
    if (load_kivetelek) tables.kivetelek = kivetelek_beolvasasa(load_kivetelek);
    MenuState state(tables, record_folder);
    // The body is empty because menu does all the work and its result decides whether to go on.
    while (menu(tables, state, console, now)) {
    }
    end = RunEnd::kFinished;
  } catch (const file::Missing& missing) {
    std::string file = missing.path == kAfternoonExportPath ? "asc_du.xml" : "asc.xml";
    print_missing_file_report(console, file);
  } catch (const file::Unreadable& unreadable) {
    // The message may quote the file's own bytes.
    console.out() << "\nHIBA!\n" << printable_text(unreadable.message) << "\n";
  } catch (const pelvida::console::EndOfInput&) {
    // Input ending at a prompt counts as an ordinary exit; the newline closes the prompt's line.
    console.out() << "\n";
    end = RunEnd::kFinished;
  } catch (const std::bad_alloc&) {
    // An export too big for this machine: say so instead of dying.
    console.out() << "\nHIBA!\nNincs elég memória az órarend feldolgozásához.\n";
  }
  // Reached after the handlers as well as after a normal exit, so error messages are flushed too.
  console.flush();
  return end;
}

}  // namespace pelvida
