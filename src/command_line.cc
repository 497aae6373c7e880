/*
 * Turns the program's arguments into one CommandLine value and builds the texts that answer them.
 * The parse makes a single pass and stops at the first argument that settles the outcome, so later
 * ones are not looked at. Nothing is printed and no folder is opened here: each function returns
 * its result, and the texts come back as whole strings. The functions share no state and can be
 * called in any order. Text taken from an argument goes through printable_text() before it enters
 * a message, while the folder to work in keeps its exact bytes.
 */
#include "command_line.h"

#include "platform/console.h"
#include "util.h"
#include "version.h"

namespace pelvida {

// Works in two states, before and after "--". Before it, an argument of two or more characters
// that starts with "-" is an option and ends the parse; whatever else comes is the folder. After
// it, every argument is a folder, so {"--", "-h"} gives the folder "-h" and no help.
CommandLine parse_command_line(const std::vector<std::string>& args) {
  // Starts as kRun with no folder, which is also the answer for no arguments at all.
  CommandLine command;
  bool options_end = false;
  for (const std::string& arg : args) {
    // Only the first "--" is swallowed. With {"--", "--"} the flag is already set at the second
    // one, which falls through and becomes the folder "--".
    if (!options_end && arg == "--") {
      options_end = true;
      continue;
    }
    // The size test lets "-" and the empty argument pass on as folders, and it has to come before
    // arg[0] is compared. The "--" test above must also run first, or "--" would be taken here for
    // an unknown option.
    if (!options_end && arg.size() > 1 && arg[0] == '-') {
      // A fresh value rather than `command`, so that a folder read earlier is not handed back with
      // an action that has no use for it: {"iskola", "--help"} gives kHelp and no folder.
      CommandLine decided;
      // Options are compared whole: "-hx", "--help=1" and "--Help" match none of them and end as
      // kWrong.
      if (arg == "-h" || arg == "--help") {
        decided.action = CommandLine::Action::kHelp;
      } else if (arg == "--version") {
        decided.action = CommandLine::Action::kVersion;
      } else {
        decided.action = CommandLine::Action::kWrong;
        decided.problem = "Ismeretlen kapcsoló: " + quoted(printable_text(arg)) + ".";
      }
      // Returning inside the loop is what makes the first option win: {"--version", "-x"} is
      // kVersion, and the unknown "-x" is never reached.
      return decided;
    }
    // Asks whether a folder was given, not whether it has text: an empty argument counts as one,
    // so a second folder after it is still refused. The problem names the second folder, as in
    // {"a", "--", "b", "c"}, which stops at "b".
    if (command.folder) {
      CommandLine wrong;
      wrong.action = CommandLine::Action::kWrong;
      wrong.problem = "Csak egy mappát lehet megadni, ez már a második: " +
                      quoted(printable_text(arg)) + ".";
      return wrong;
    }
    // Kept byte for byte, tabs and control characters included, since it names a folder; only
    // messages use the printable form.
    command.folder = arg;
  }
  return command;
}

// Joins three pieces: the literals before the typing help, the console's own paragraph and the
// literals after it. Adjacent literals are merged before "+" applies, so the std::string in the
// middle is what makes the joining work. The tests hold each line, the console's included, to 79
// columns with no tab, and look for certain phrases word for word, so a rewording here may need
// one there.
std::string usage_text() {
  // How typing works is the console's to say: a terminal's line editor, or
  // a Windows console window's own editing.
  return "Használat: pelvida [MAPPA]\n"
         "           pelvida --help | --version\n"
         "\n"
         "Az iskola órarendjéből megmutatja, hogy ki és melyik terem szabad egy\n"
         "órában vagy dupla órában, mikor szabad egyszerre több tanár, ki\n"
         "helyettesítheti a hiányzó kollégát, és milyen egy tanár hete.\n"
         "\n"
         "Az órarendet a MAPPA „asc” nevű almappájából olvassa (MAPPA nélkül az\n"
         "aktuális mappa „asc” almappájából):\n"
         "  asc/asc.xml        a délelőtti órarend exportja, 1–7. óra\n"
         "  asc/asc_du.xml     a délutáni órarend exportja, 8–9. óra\n"
         "                     (az exportban 1. és 2. óra)\n"
         "  asc/kivetelek.txt  nem kötelező: kiket és mely termeket hagyjanak ki\n"
         "                     a keresések, például\n"
         "                       tanárok = ABC, XYZ\n"
         "                       termek = díszt, U\n"
         "                     Ha egy lista hiányzik belőle, a beépített érvényes.\n"
         "\n"
         "A menüpontot a számával kell választani, a 0 kilép. A tanárokat a\n"
         "kódjukkal kell megadni, az órákat a nap betűjével és az óra számával\n"
         "(H, K, Sz, Cs, P; például K5). Óra helyett a „most” szó a folyamatban\n"
         "lévő órát jelenti (szünetben és az első előtt a következőt), ha az\n"
         "export megadja az órák kezdetét és végét; a 8. és a 9. óra idején\n"
         "nem keres. A 8. és a 9. óra idejét a délutáni export 1. és 2. órája\n"
         "adja, ha nem a 7. óra vége előtt kezdődik, különben a délelőtti\n"
         "export 8. és 9. órája.\n"
         "\n"
         "A 7-es menüpont helyettesítőt keres: a hiányzó tanár kódja (vagy\n"
         "szóközzel elválasztva több tanáré) és a nap (H, K, Sz, Cs, P, a nap\n"
         "neve, ma, holnap) után a hiányzó minden aznapi óráját külön sorban\n"
         "kiírja az osztályokkal, a termekkel és az óra többi tanárával („vele:”),\n"
         "alatta a szabad tanárokat négy sorban: akik ezt a tárgyat tanítják\n"
         "ennek az osztálynak, akik ezt a tárgyat, akik ezt az osztályt, és a\n"
         "többiek. A kód utáni zárójeles szám az illető aznapi óráinak száma, a\n"
         "* azt jelzi, hogy előtte és utána is van órája (ők állnak elöl). Végül\n"
         "javaslatot tesz: minden órára helyettest (termenként egyet, ahol nincs\n"
         "tanár), senkinek se jusson egy órában kettő. Ha az óra másik tanára\n"
         "bent van, ő tartja („tartja”), kivéve, ha két teremben tanítanak.\n"
         "Előbb kap helyettesítést, akinek aznap van órája; senkinek se jusson\n"
         "kettőnél több, és senki se tanítson hat órát szünet nélkül, ha más is\n"
         "át tudja venni; a dupla óra egy kézben marad, ha valaki az egészet\n"
         "vállalhatja; aztán aki jobban illik az órához, akinek a hónapban\n"
         "kevesebb helyettesítése volt (a napló szerint), aki közelebb van, és\n"
         "akinek kevesebb órája van. A hiányzók sorrendje nem számít.\n"
         "\n"
         "A hiányzót a nap egy részére is meg lehet adni: a kód után „4-” a 4.\n"
         "órától, „-3” a 3. óráig, „2-5” a 2.-tól az 5. óráig, „5” csak az 5.\n"
         "órában (például KOV 4-); a többi órájában bent van, helyettesíthet is.\n"
         "Osztály neve is állhat a sorban (például 11.B vagy 11.B 1-4): ha az\n"
         "osztály nincs bent, az órái nem kellenek helyettesítőt, a tanáraik\n"
         "pedig szabadok.\n"
         "\n"
         "A 8-as menüpont egy nap helyettesítéseit rögzíti: a nap (ma, holnap,\n"
         "a hét egy napja, a legközelebbi ilyen, vagy dátum, például\n"
         "2026-12-17) és a hiányzók után (ha az előző mentett napon valaki\n"
         "egész nap hiányzott, Enterrel átvehető) megmutatja a javaslatot\n"
         "számozott sorokkal; „2 KOV” a 2. sort KOV-nak adja, „4 +SZA” a 4. sor\n"
         "osztályát SZA saját órájához vonja össze, „2 megj: szöveg” megjegyzést\n"
         "ír a sorhoz, „3 elmarad” a 3. órát elhagyja, az Enter ment, a 0\n"
         "mentés nélkül kilép. Mentett napnál: m módosít, h újabb hiányzót vesz\n"
         "fel (a mentett sorok maradnak, csak az új órák és a most hiányzó\n"
         "helyettesek sorai kapnak új javaslatot), u újrakezdi, t törli a napot.\n"
         "A mentett nap a „helyettesitesek” mappába kerül (a MAPPA mellé, ahol\n"
         "az „asc” is van): a napló (naplo.sqlite) és a nap kinyomtatható lapja\n"
         "(például 2026-12-17.html: a hiányzók, az órák ideje, a mentés óta új\n"
         "és változott sorok, aláírás helye). A 9-es menüpont egy hónap\n"
         "(2026-12), két dátum közti napok (2026-09-01 2026-12-18) vagy egy tanév\n"
         "(2026/27) helyettesítéseit számolja össze tanáronként, a legtöbbet\n"
         "helyettesítővel kezdve, és táblázatba írja (például 2026-12.csv vagy\n"
         "2026-09-01_2027-08-31.csv; a Helyettes oszlopban csak kódok állnak).\n"
         "Ha az órarend hetenként váltakozik, az asc/kivetelek.txt\n"
         "„első hét = 2026-09-01” sora adja meg, melyik hét az első; ekkor a\n"
         "hetet nem kell megadni.\n"
         "\n"
         "Ha az órarend hetenként váltakozik (A/B hét), a tanár hetében a hetenként\n"
         "eltérő óra soronként mutatja minden hét óráját, a keresések pedig a minden\n"
         "héten szabadok alatt külön felsorolják, ki vagy mi szabad csak egyes\n"
         "heteken.\n"
         "\n" +
         std::string(console::typing_help()) +
         "\n"
         "Kapcsolók:\n"
         "  -h, --help   ez a súgó\n"
         "  --version    a program neve és változata\n"
         "  --           a kapcsolók vége: ami utána áll, az a MAPPA\n"
         "\n"
         "Kilépési kód: 0, ha a futás a 0 menüponttal vagy a bemenet végén ért\n"
         "véget; 1, ha hibaüzenettel (hiányzó vagy hibás fájl, kevés a memória);\n"
         "2, ha a parancssor hibás, vagy a MAPPA nem nyitható meg.\n";
}

// The std::string on the left makes the "+" signs join text. The tests expect three numbers with
// dots between them, then the line end and nothing more.
std::string version_text() { return std::string("pelvida ") + PELVIDA_VERSION + "\n"; }

// A missing folder and a path that is no folder get their own sentences; other results share the
// general one after the switch. kDone is listed only to complete the cases, as callers are not to
// pass it.
std::string folder_problem(const std::string& folder, folder::Change change) {
  // Made printable and quoted once, ahead of the switch, so that no branch can put the raw name
  // into a message.
  const std::string shown = quoted(printable_text(folder));
  switch (change) {
    case folder::Change::kMissing:
      return "A megadott " + shown + " mappa nem létezik.";
    case folder::Change::kNotAFolder:
      return "A megadott " + shown + " nem mappa.";
    case folder::Change::kRefused:
    case folder::Change::kDone:
      break;
  }
  return "A megadott " + shown + " mappát nem lehet megnyitni.";
}

}  // namespace pelvida
