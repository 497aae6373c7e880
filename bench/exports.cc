/*
 * Builds the input of the benchmarks: timetable XML as strings, a script of console answers, and
 * days saved in a cover log. No randomness and no state between calls: names, codes, slots and
 * ordinary ids follow from an element's index, so a lesson refers to a teacher by computing that
 * teacher's id again, without a lookup table. The two school exports take their sizes from the
 * counts functions and go through Writer, and write_exports puts them on disk with the script. The
 * other exports are appended by hand, and each stretches one dimension: group references in a
 * lesson, lesson ids or subject ids.
 */
#include "exports.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

#include "id_keys.h"

namespace pelvida::bench {
namespace {

// Per school of the main export (one school per unit of scale).
constexpr std::size_t kTeachers = 80;
constexpr std::size_t kSubjects = 30;
// The first kClasses rooms of a school are home rooms, one for each class; the other 36 take their
// names from kSpecialRooms. If kRooms - kClasses grew beyond that table's 36 entries, room_short
// would index past its end.
constexpr std::size_t kRooms = 60;
// Four grades of six classes, 9.A to 12.F. class_name and room_short divide by 6 on that
// assumption.
constexpr std::size_t kClasses = 24;
// Group 0 is the entire class and groups 1 to 4 are two pairs of halves, so this has to agree with
// kGroupNames and with the 1 + k % 4 in main_export.
constexpr std::size_t kGroupsPerClass = 5;
constexpr std::size_t kStudentsPerClass = 25;
constexpr std::size_t kLessonsPerClass = 50;  // 1,200 lessons a school
// Cards of a lesson, by lesson index mod 12: 25 cards every 12 lessons, so
// 2,500 cards a school. A teacher gets every 80th lesson, so 30 or 35 cards
// of the week's 35 morning slots.
constexpr std::array<int, 12> kCardsPerLesson = {1, 2, 2, 3, 3, 2, 2, 2, 2, 2, 2, 2};

// Per school of the afternoon export.
constexpr std::size_t kDuTeachers = 24;
constexpr std::size_t kDuSubjects = 6;
constexpr std::size_t kDuRooms = 6;
// A multiple of 12, so the rounds of kDuCardsPerLesson come out whole: 120 / 12 * 25 = 250 cards a
// school.
constexpr std::size_t kDuLessons = 120;
constexpr std::array<int, 12> kDuCardsPerLesson = {2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2};

// The weeks of WeekCycle::fifty_two.
constexpr std::size_t kYearWeeks = 52;

// Kinds of id; an id is unique for its kind and export.
enum Kind : std::uint64_t {
  // The values follow from the order and go into every id made by make_id. A kind inserted before
  // the others would renumber them and change their ids.
  kTeacher = 1, kSubject, kRoom, kClass, kGroup, kStudent, kLesson, kBuilding,
  // Added to a kind for the afternoon export: kDuOffset + kTeacher is 17, above the main kinds 1
  // to 8, so the two exports share no id. A teacher or class can be matched across them by name or
  // code, not by id.
  kDuOffset = 16,
};

// A 16-digit hexadecimal id, as timetabling tools write them. The mixing
// function is a bijection on 64 bits, so different (kind, index) pairs never
// share an id.
std::string make_id(std::uint64_t kind, std::size_t index) {
  // The index has the low 40 bits to itself and must stay below 2^40, or it would run into the
  // kind and two pairs could give one value.
  std::uint64_t x = (kind << 40) | static_cast<std::uint64_t>(index);
  // Xoring x with its own right shift can be undone, and so can multiplying by an odd number
  // modulo 2^64, which is why no two inputs meet. An even factor would lose the top bit and break
  // that.
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string id(16, '0');
  // Filled from the right, lowest four bits first; all 16 places are written, so leading zeros
  // stay.
  for (int i = 15; i >= 0; --i) {
    id[static_cast<std::size_t>(i)] = kHex[x & 15];
    x >>= 4;
  }
  return id;
}

// Strings rather than chars, because the last five letters take two bytes each in UTF-8: a code of
// three letters can be up to six bytes long.
constexpr std::array<std::string_view, 31> kCodeLetters = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Á", "É", "Ó", "Ö", "Ü"};

constexpr std::array<std::string_view, 24> kLastNames = {
    "Nagy", "Kovács", "Tóth", "Szabó", "Horváth", "Varga", "Kiss", "Molnár",
    "Németh", "Farkas", "Balogh", "Papp", "Takács", "Juhász", "Lakatos", "Mészáros",
    "Oláh", "Simon", "Rácz", "Fekete", "Szilágyi", "Török", "Fehér", "Balázs"};
constexpr std::array<std::string_view, 20> kFirstNames = {
    "Anna", "Bence", "Csilla", "Dániel", "Erzsébet", "Ferenc", "Gabriella",
    "Gábor", "Ildikó", "István", "Judit", "Katalin", "László", "Márta", "Noémi",
    "Péter", "Réka", "Sándor", "Tünde", "Zoltán"};

struct SubjectName {
  // Reaches the XML through Writer, which escapes nothing, so a reserved character has to be
  // escaped in the table, as the ampersand in the drama subject is.
  std::string_view name;
  std::string_view short_;
};
constexpr std::array<SubjectName, kSubjects> kSubjectNames = {{
    {"Matematika", "mat"}, {"Magyar nyelv", "nyelvtan"}, {"Irodalom", "irod"},
    {"Történelem", "töri"}, {"Angol nyelv", "angol"}, {"Német nyelv", "német"},
    {"Francia nyelv", "francia"}, {"Fizika", "fiz"}, {"Kémia", "kém"},
    {"Biológia", "bio"}, {"Földrajz", "föci"}, {"Testnevelés", "tesi"},
    {"Informatika", "info"}, {"Ének-zene", "ének"}, {"Rajz és vizuális kultúra", "rajz"},
    {"Osztályfőnöki", "ofő"}, {"Művészettörténet", "művtöri"}, {"Etika", "etika"},
    {"Dráma &amp; színház", "dráma"}, {"Filozófia", "filo"},
    {"Állampolgári ismeretek", "állp"}, {"Digitális kultúra", "digi"},
    {"Latin nyelv", "latin"}, {"Természettudomány", "termtud"},
    {"Mozgóképkultúra", "mozgókép"}, {"Gazdasági ismeretek", "gazd"},
    {"Pénzügyi ismeretek", "pénzügy"}, {"Hon- és népismeret", "honism"},
    {"Egészségtan", "eü"}, {"Pályaorientáció", "pálya"},
}};
constexpr std::array<SubjectName, kDuSubjects> kDuSubjectNames = {{
    {"Szakkör: robotika", "robot"}, {"Felzárkóztatás matek", "felz"},
    {"Énekkar", "kórus"}, {"Sportkör", "sport"},
    {"Tehetséggondozás: angol", "angol+"}, {"Szakkör: történelem", "töriszk"},
}};
constexpr std::array<std::string_view, 36> kSpecialRooms = {
    "fiz1", "fiz2", "kém1", "kém2", "bio1", "bio2", "info1", "info2", "info3",
    "nyelvi1", "nyelvi2", "nyelvi3", "nyelvi4", "nyelvi5", "rajz", "ének",
    "tesi", "kistesi", "konditerem", "könyvtár", "díszt", "U", "301", "302",
    "303", "304", "305", "306", "307", "308", "309", "310", "311", "312", "313", "314"};
constexpr std::array<std::string_view, 5> kGroupNames = {
    "Egész osztály", "1. csoport", "2. csoport", "fiúk", "lányok"};

// The school number shown before names of schools after the first, so that a
// district's merged export keeps its names apart.
std::string school_prefix(std::size_t school) {
  return school == 0 ? std::string() : std::to_string(school + 1) + "/";
}

// Room 7 becomes 101 + 1 * 100 + 1 = 202, room 24 is the first special room, fiz1, and room 60
// opens the second school as 2/101.
std::string room_short(std::size_t room) {
  std::size_t school = room / kRooms, r = room % kRooms;
  std::string name = r < kClasses ? std::to_string(101 + (r / 6) * 100 + r % 6)
                                  : std::string(kSpecialRooms[r - kClasses]);
  return school_prefix(school) + name;
}

// Class 7 is 9 + 7 / 6 = 10 and letter 1, so 10.B; class 31 is the same class of the second
// school, 2/10.B.
std::string class_name(std::size_t cls) {
  std::size_t school = cls / kClasses, c = cls % kClasses;
  return school_prefix(school) + std::to_string(9 + c / 6) + "." +
         static_cast<char>('A' + c % 6);
}

// 7 is prime to the 24 last names and 13 to the 20 first names, so a full name comes back only
// after 120 indexes: the 80 teachers of a school all differ, while its 600 students repeat names.
// Index 0 with salt 1 takes last name 1 and first name 3, Kovács Dániel. The same index and salt
// give the same person in both exports.
std::string person_name(std::size_t index, std::size_t salt) {
  return std::string(kLastNames[(index * 7 + salt) % kLastNames.size()]) + " " +
         std::string(kFirstNames[(index * 13 + salt * 3) % kFirstNames.size()]);
}

// The day counts from 0 for Monday and must lie in 0 to 4, since it indexes a string of five
// characters. Day 2 gives 00100.
std::string days_of(int day) {
  std::string days = "00000";
  days[static_cast<std::size_t>(day)] = '1';
  return days;
}

// Appends elements with attributes, escaping nothing: every value written is
// already valid attribute text.
class Writer {
 public:
  // The reserve only saves reallocations; a longer text still grows the buffer.
  explicit Writer(std::size_t reserve) { out_.reserve(reserve); }
  void line(std::string_view text) { out_ += text; out_ += '\n'; }
  // Starts an element and leaves it unfinished, so that attr calls can be chained on. Each open
  // needs its close() before anything else is written, or the next text lands inside the tag.
  Writer& open(std::string_view tag, int depth = 2) {
    out_.append(static_cast<std::size_t>(depth), '\t');
    out_ += '<';
    out_ += tag;
    return *this;
  }
  // Both views are copied into the buffer at once, so a temporary such as the result of make_id
  // may be passed.
  Writer& attr(std::string_view name, std::string_view value) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += value;
    out_ += '"';
    return *this;
  }
  Writer& attr(std::string_view name, std::size_t value) {
    return attr(name, std::to_string(value));
  }
  void close() { out_ += "/>\n"; }
  void container(std::string_view tag) {
    out_ += "\t<";
    out_ += tag;
    out_ += ">\n";
  }
  void end(std::string_view tag) {
    out_ += "\t</";
    out_ += tag;
    out_ += ">\n";
  }
  // Moves the buffer out, so it has to be the last call on a Writer.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// The week definitions: "every week" (WD0, which every lesson names), and
// for A/B weeks one per week, which give the weeks their labels. The 52
// weeks get a few that label no week alone (odd and even weeks) and one for
// the first week only, so the weeks are numbered instead.
void write_weeksdefs(Writer& w, WeekCycle weeks) {
  w.container("weeksdefs");
  switch (weeks) {
    case WeekCycle::one:
      w.open("weeksdef").attr("id", "WD0").attr("name", "Minden hét").attr("short", "X")
          .attr("weeks", "1").close();
      break;
    case WeekCycle::two:
      w.open("weeksdef").attr("id", "WD0").attr("name", "Minden hét").attr("short", "X")
          .attr("weeks", "11").close();
      w.open("weeksdef").attr("id", "WD1").attr("name", "A hét").attr("short", "A")
          .attr("weeks", "10").close();
      w.open("weeksdef").attr("id", "WD2").attr("name", "B hét").attr("short", "B")
          .attr("weeks", "01").close();
      break;
    case WeekCycle::fifty_two: {
      std::string odd, even, first(kYearWeeks, '0');
      for (std::size_t week = 0; week < kYearWeeks; ++week) {
        // Index 0 is week 1, so the odd weeks stand at the even indexes: 1010 and so on.
        odd += week % 2 == 0 ? '1' : '0';
        even += week % 2 == 0 ? '0' : '1';
      }
      first[0] = '1';
      w.open("weeksdef").attr("id", "WD0").attr("name", "Minden hét").attr("short", "X")
          .attr("weeks", std::string(kYearWeeks, '1')).close();
      w.open("weeksdef").attr("id", "WD1").attr("name", "Páratlan hetek").attr("short", "ptl")
          .attr("weeks", odd).close();
      w.open("weeksdef").attr("id", "WD2").attr("name", "Páros hetek").attr("short", "ps")
          .attr("weeks", even).close();
      w.open("weeksdef").attr("id", "WD3").attr("name", "Első hét").attr("short", "1.")
          .attr("weeks", first).close();
      break;
    }
  }
  w.end("weeksdefs");
}

void write_preamble(Writer& w, int periods, WeekCycle weeks) {
  w.line("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  w.line("<timetable>");
  static constexpr const char* kBell[] = {"8:00",  "8:55",  "9:55",  "10:50", "11:45",
                                          "12:40", "13:35", "14:30", "15:25"};
  w.container("periods");
  // Period p runs from kBell[p - 1] to kBell[p], the start of the next one, so the nine times are
  // enough for at most 8 periods. The exports ask for 7 and 2.
  for (int p = 1; p <= periods; ++p) {
    std::string number = std::to_string(p);
    w.open("period").attr("name", number + ". óra").attr("short", number)
        .attr("period", number).attr("starttime", kBell[p - 1])
        .attr("endtime", kBell[p])
        .close();
  }
  w.end("periods");
  w.container("daysdefs");
  static constexpr const char* kDayNames[] = {"Hétfő", "Kedd", "Szerda", "Csütörtök",
                                              "Péntek"};
  static constexpr const char* kDayCodes[] = {"H", "K", "Sz", "Cs", "P"};
  // Five alternatives separated by commas, one day in each. Every lesson names DD0, and the card's
  // own days string says which day it falls on.
  w.open("daysdef").attr("id", "DD0").attr("name", "Minden nap").attr("short", "X")
      .attr("days", "10000,01000,00100,00010,00001").close();
  for (int d = 0; d < 5; ++d)
    w.open("daysdef").attr("id", "DD" + std::to_string(d + 1)).attr("name", kDayNames[d])
        .attr("short", kDayCodes[d]).attr("days", days_of(d)).close();
  w.end("daysdefs");
  write_weeksdefs(w, weeks);
  w.container("termsdefs");
  w.open("termsdef").attr("id", "TD0").attr("name", "Egész tanév").attr("short", "X")
      .attr("terms", "1").close();
  w.end("termsdefs");
}

}  // namespace

// The export loops run over these numbers, except for cards, which is worked out here and has to
// agree with what the card loop writes. It does because lessons is a multiple of 12: at scale 2,
// 2,400 / 12 * 25 = 5,000.
Counts main_counts(unsigned scale) {
  Counts c;
  c.teachers = kTeachers * scale;
  c.subjects = kSubjects * scale;
  c.classrooms = kRooms * scale;
  c.classes = kClasses * scale;
  c.groups = kClasses * kGroupsPerClass * scale;
  c.students = kClasses * kStudentsPerClass * scale;
  c.lessons = kClasses * kLessonsPerClass * scale;
  c.cards = c.lessons / 12 * 25;
  return c;
}

// Classes are as many as in the main export, but each has a single group, the entire class, and
// there are no students.
Counts afternoon_counts(unsigned scale) {
  Counts c;
  c.teachers = kDuTeachers * scale;
  c.subjects = kDuSubjects * scale;
  c.classrooms = kDuRooms * scale;
  c.classes = kClasses * scale;
  c.groups = kClasses * scale;
  c.students = 0;
  c.lessons = kDuLessons * scale;
  c.cards = c.lessons / 12 * 25;
  return c;
}

std::string card_weeks_string(WeekCycle weeks, std::size_t card_index) {
  switch (weeks) {
    case WeekCycle::one:
      return "1";
    case WeekCycle::two:
      // Even cards stand in the A week and odd ones in the B week.
      return card_index % 2 == 0 ? "10" : "01";
    case WeekCycle::fifty_two:
      break;
  }
  // Neighbouring cards of a teacher stand in different weeks, so a week's
  // grid differs from the next one's in most slots.
  std::string string(kYearWeeks, '0');
  const std::size_t start = card_index % kYearWeeks;
  std::size_t step = kYearWeeks;  // one week
  // The tests cannot overlap, since card 49 of each fifty ends in 9. Of a hundred cards 2 run
  // every week, 10 every fourth, 10 every second and 78 in one week only.
  if (card_index % 50 == 49) {
    step = 1;  // every week
  } else if (card_index % 10 == 3) {
    step = 4;
  } else if (card_index % 10 == 7) {
    step = 2;
  }
  // start % step is the first week of the card's cycle. Card 53 has start 1 and step 4, so it sets
  // indexes 1, 5, 9 up to 49. Card 5 has step 52 and sets index 5 alone. The steps 1, 2 and 4
  // divide 52, so a cycle also runs evenly into the next year.
  for (std::size_t week = start % step; week < kYearWeeks; week += step) string[week] = '1';
  return string;
}

std::string teacher_code(std::size_t index) {
  // 31 letters, three places: 29,791 codes. 7,919 is prime to 29,791, so
  // the scramble is a bijection and neighbouring teachers get unlike codes.
  constexpr std::size_t kCodes = 31 * 31 * 31;
  // n is read as three digits in base 31. Index 0 gives 1234 = 1 * 961 + 8 * 31 + 25, the letters
  // B, I, Z; index 1 gives 9153, which is JQI. Codes repeat from index 29,791 on.
  std::size_t n = (index * 7919 + 1234) % kCodes;
  return std::string(kCodeLetters[n / 961]) + std::string(kCodeLetters[n / 31 % 31]) +
         std::string(kCodeLetters[n % 31]);
}

std::string main_export(unsigned scale, WeekCycle weeks) {
  const Counts n = main_counts(scale);
  Writer w(static_cast<std::size_t>(scale) * 800000);
  write_preamble(w, 7, weeks);

  w.container("subjects");
  for (std::size_t i = 0; i < n.subjects; ++i) {
    const SubjectName& s = kSubjectNames[i % kSubjects];
    w.open("subject").attr("id", make_id(kSubject, i)).attr("name", s.name)
        .attr("short", s.short_).attr("partner_id", "").close();
  }
  w.end("subjects");

  w.container("teachers");
  for (std::size_t i = 0; i < n.teachers; ++i) {
    std::string name = person_name(i, 1);
    // No last name in the table holds a space, so the first space is where the last name ends.
    std::size_t space = name.find(' ');
    char color[8];
    // The mask leaves 24 bits, so at most six digits are printed; with the # and the closing null
    // they fill the 8 bytes of color exactly.
    std::snprintf(color, sizeof color, "#%06X",
                  static_cast<unsigned>((i * 2654435761u) & 0xFFFFFF));
    w.open("teacher").attr("id", make_id(kTeacher, i))
        .attr("firstname", name.substr(space + 1)).attr("lastname", name.substr(0, space))
        .attr("name", name).attr("short", teacher_code(i))
        .attr("gender", i % 3 == 0 ? "M" : "F").attr("color", color)
        .attr("email", "tanar" + std::to_string(i + 1) + "@iskola.example")
        .attr("mobile", "").attr("partner_id", "")
        .close();
  }
  w.end("teachers");

  w.container("buildings");
  for (std::size_t b = 0; b < 2 * static_cast<std::size_t>(scale); ++b)
    w.open("building").attr("id", make_id(kBuilding, b))
        .attr("name", school_prefix(b / 2) + (b % 2 == 0 ? "Főépület" : "Tornacsarnok"))
        .attr("partner_id", "").close();
  w.end("buildings");

  w.container("classrooms");
  for (std::size_t i = 0; i < n.classrooms; ++i) {
    std::string short_name = room_short(i);
    // Place of the room in its school: 0 to 23 are home rooms, and those from 40 on stand in the
    // second of the school's two buildings. Room 105 is place 45 of the second school, so building
    // 1 * 2 + 1 = 3.
    std::size_t r = i % kRooms;
    w.open("classroom").attr("id", make_id(kRoom, i))
        .attr("name", (r < kClasses ? short_name + " terem" : short_name + " szaktanterem"))
        .attr("short", short_name).attr("capacity", r < kClasses ? "32" : "16")
        .attr("buildingid", make_id(kBuilding, i / kRooms * 2 + (r >= 40 ? 1 : 0)))
        .attr("partner_id", "").close();
  }
  w.end("classrooms");

  w.container("classes");
  for (std::size_t i = 0; i < n.classes; ++i) {
    std::size_t school = i / kClasses;
    // The form teachers are every third teacher of the school, 0, 3 up to 69, so no two classes
    // share one. The home room has the same place in the school as the class, which the lessons
    // rely on.
    w.open("class").attr("id", make_id(kClass, i)).attr("name", class_name(i))
        .attr("short", class_name(i))
        .attr("teacherid", make_id(kTeacher, school * kTeachers + (i % kClasses) * 3))
        .attr("classroomids", make_id(kRoom, school * kRooms + i % kClasses))
        .attr("grade", 9 + (i % kClasses) / 6).attr("partner_id", "").close();
  }
  w.end("classes");

  w.container("groups");
  for (std::size_t i = 0; i < n.groups; ++i) {
    // divisiontag pairs the halves: groups 1 and 2 get (g + 1) / 2 = 1, groups 3 and 4 get 2, and
    // the entire class 0.
    std::size_t g = i % kGroupsPerClass;
    w.open("group").attr("id", make_id(kGroup, i))
        .attr("classid", make_id(kClass, i / kGroupsPerClass))
        .attr("name", kGroupNames[g]).attr("entireclass", g == 0 ? "1" : "0")
        .attr("divisiontag", g == 0 ? 0 : (g + 1) / 2).attr("studentcount", g == 0 ? 30 : 15)
        .close();
  }
  w.end("groups");

  w.container("students");
  for (std::size_t i = 0; i < n.students; ++i)
    w.open("student").attr("id", make_id(kStudent, i))
        .attr("classid", make_id(kClass, i / kStudentsPerClass))
        .attr("name", person_name(i, 5)).attr("number", i % kStudentsPerClass + 1)
        .attr("email", "").close();
  w.end("students");

  // Lesson i belongs to class i / 50 and to teacher (i mod 80) of its school;
  // every 13th lesson has a second teacher, and every 25th, where it is a
  // lesson of a part of the class, two groups.
  std::vector<std::size_t> lesson_room(n.lessons);
  w.container("lessons");
  for (std::size_t i = 0; i < n.lessons; ++i) {
    // Of a class's 50 lessons the first 30 are for the entire class in its home room; the other 20
    // are each for a part of it, in a special room.
    std::size_t cls = i / kLessonsPerClass, k = i % kLessonsPerClass;
    std::size_t school = cls / kClasses;
    std::size_t per_school = i % (kClasses * kLessonsPerClass);
    std::size_t teacher = school * kTeachers + per_school % kTeachers;
    std::string teacherids = make_id(kTeacher, teacher);
    // The second teacher stands 40 places on among 80, so it can never be the first one again.
    // Lesson 5 has teachers 5 and 45.
    if (i % 13 == 5)
      teacherids.append(",").append(
          make_id(kTeacher, school * kTeachers + (per_school + 40) % kTeachers));
    std::size_t group = cls * kGroupsPerClass + (k < 30 ? 0 : 1 + k % 4);
    std::string groupids = make_id(kGroup, group);
    // With k = i % 50, the two tests together leave only k = 32, one lesson in each class. Its
    // groups are 1 + 32 % 4 = 1 and 1 + 33 % 4 = 2, the two halves of one division.
    if (i % 25 == 7 && k >= 30)
      groupids.append(",").append(
          make_id(kGroup, cls * kGroupsPerClass + 1 + (k + 1) % 4));
    // Kept for the card loop below, which gives the lesson's room to its cards.
    lesson_room[i] = school * kRooms +
                     (k < 30 ? cls % kClasses : kClasses + (i * 7) % (kRooms - kClasses));
    // The card loop reads the same table with the same i % 12, so periodsperweek agrees with the
    // cards written.
    int cards = kCardsPerLesson[i % 12];
    // 7 is prime to 30, so the 30 lessons for the entire class cover each subject once.
    w.open("lesson").attr("id", make_id(kLesson, i))
        .attr("subjectid", make_id(kSubject, school * kSubjects + (k * 7 + cls) % kSubjects))
        .attr("classids", make_id(kClass, cls)).attr("groupids", groupids)
        .attr("teacherids", teacherids)
        .attr("classroomids", make_id(kRoom, lesson_room[i]))
        .attr("periodspercard", "1").attr("periodsperweek", std::to_string(cards) + ".0")
        .attr("capacity", "*").attr("seminargroup", "").attr("termsdefid", "TD0")
        .attr("weeksdefid", "WD0").attr("daysdefid", "DD0").attr("partner_id", "")
        .close();
  }
  w.end("lessons");

  // A teacher's k-th card goes to slot (12 k + 5 t) mod 35 of the week: 12
  // is prime to 35, so a teacher's own lessons never share a slot.
  std::vector<std::size_t> next_slot(n.teachers, 0);
  w.container("cards");
  // Runs over the whole export, not per lesson: weeks, missing rooms and extra rooms are all
  // chosen by it.
  std::size_t card_index = 0;
  for (std::size_t i = 0; i < n.lessons; ++i) {
    std::size_t cls = i / kLessonsPerClass, school = cls / kClasses;
    // Must give the first teacher of the lesson, as worked out in the lesson loop, because the
    // slots below are counted for that teacher. A second teacher's count does not move.
    std::size_t teacher =
        school * kTeachers + (i % (kClasses * kLessonsPerClass)) % kTeachers;
    std::string lessonid = make_id(kLesson, i);
    for (int c = 0; c < kCardsPerLesson[i % 12]; ++c, ++card_index) {
      // slot / 7 is the day and slot % 7 + 1 the period. Teacher 0 gets slots 0, 12 and 24: Monday
      // period 1, Tuesday period 6, Thursday period 4. No teacher has more than 35 cards, so the
      // round never starts again.
      std::size_t slot = (12 * next_slot[teacher]++ + 5 * teacher) % 35;
      std::string rooms = card_index % 33 == 4 ? std::string()
                          : make_id(kRoom, lesson_room[i]);
      if (card_index % 97 == 11)
        rooms.append(",").append(
            make_id(kRoom, school * kRooms + kClasses + card_index % 36));
      w.open("card").attr("lessonid", lessonid).attr("classroomids", rooms)
          .attr("period", std::to_string(slot % 7 + 1))
          .attr("weeks", card_weeks_string(weeks, card_index))
          .attr("terms", "1").attr("days", days_of(static_cast<int>(slot / 7)))
          .close();
    }
  }
  w.end("cards");
  w.line("</timetable>");
  return w.take();
}

// Writes the second, smaller export: the same classes, and mostly the same teachers, under other
// ids. Names and codes come from the helpers that main_export uses, with main indexes, which is
// what lets the two be joined.
std::string afternoon_export(unsigned scale, WeekCycle weeks) {
  const Counts n = afternoon_counts(scale);
  const Counts m = main_counts(scale);
  Writer w(static_cast<std::size_t>(scale) * 100000);
  write_preamble(w, 2, weeks);

  w.container("subjects");
  for (std::size_t i = 0; i < n.subjects; ++i) {
    const SubjectName& s = kDuSubjectNames[i % kDuSubjects];
    w.open("subject").attr("id", make_id(kDuOffset + kSubject, i)).attr("name", s.name)
        .attr("short", s.short_).attr("partner_id", "").close();
  }
  w.end("subjects");

  // Afternoon teacher j is main teacher 3 j + 1 of the school; the last of
  // each school teaches only in the afternoon (a code the main export lacks).
  w.container("teachers");
  for (std::size_t j = 0; j < n.teachers; ++j) {
    std::size_t school = j / kDuTeachers, k = j % kDuTeachers;
    // Counting on from m.teachers gives an index no main teacher has: at scale 1 it is 80 + 23 =
    // 103. With up to 29,791 indexes in use the code is new as well.
    std::size_t main_teacher = k == kDuTeachers - 1 ? m.teachers + j
                                                    : school * kTeachers + 3 * k + 1;
    w.open("teacher").attr("id", make_id(kDuOffset + kTeacher, j))
        .attr("name", person_name(main_teacher, 1)).attr("short", teacher_code(main_teacher))
        .attr("gender", j % 2 == 0 ? "M" : "F").attr("color", "#74D1F3").close();
  }
  w.end("teachers");

  // The afternoon rooms are special rooms of the main export, by short name.
  w.container("classrooms");
  for (std::size_t i = 0; i < n.classrooms; ++i) {
    std::size_t school = i / kDuRooms;
    // Every third special room of the school, the first being fiz1 and the second kém2.
    std::string short_name = room_short(school * kRooms + kClasses + (i % kDuRooms) * 3);
    w.open("classroom").attr("id", make_id(kDuOffset + kRoom, i))
        .attr("name", short_name + " terem").attr("short", short_name)
        .attr("capacity", "20").close();
  }
  w.end("classrooms");

  w.container("classes");
  for (std::size_t i = 0; i < n.classes; ++i)
    w.open("class").attr("id", make_id(kDuOffset + kClass, i))
        .attr("name", class_name(i) + " osztály").attr("short", class_name(i))
        .attr("teacherid", "").close();
  w.end("classes");

  w.container("groups");
  for (std::size_t i = 0; i < n.groups; ++i)
    w.open("group").attr("id", make_id(kDuOffset + kGroup, i))
        .attr("classid", make_id(kDuOffset + kClass, i)).attr("name", "Egész osztály")
        .attr("entireclass", "1").close();
  w.end("groups");

  w.container("lessons");
  for (std::size_t i = 0; i < n.lessons; ++i) {
    std::size_t school = i / kDuLessons, k = i % kDuLessons;
    // 5 is prime to 24, so each 24 lessons visit every class once, and a class gets 5 in all.
    std::size_t cls = school * kClasses + (k * 5) % kClasses;
    w.open("lesson").attr("id", make_id(kDuOffset + kLesson, i))
        .attr("classids", make_id(kDuOffset + kClass, cls))
        .attr("subjectid", make_id(kDuOffset + kSubject, school * kDuSubjects + k % kDuSubjects))
        .attr("teacherids", make_id(kDuOffset + kTeacher, school * kDuTeachers + k % kDuTeachers))
        .attr("groupids", make_id(kDuOffset + kGroup, cls)).attr("periodspercard", "1")
        .attr("periodsperweek", std::to_string(kDuCardsPerLesson[i % 12]) + ".0")
        .attr("termsdefid", "TD0").attr("weeksdefid", "WD0").attr("daysdefid", "DD0")
        .close();
  }
  w.end("lessons");

  std::vector<std::size_t> next_slot(n.teachers, 0);
  w.container("cards");
  std::size_t card_index = 0;
  for (std::size_t i = 0; i < n.lessons; ++i) {
    std::size_t school = i / kDuLessons, k = i % kDuLessons;
    std::size_t teacher = school * kDuTeachers + k % kDuTeachers;
    for (int c = 0; c < kDuCardsPerLesson[i % 12]; ++c, ++card_index) {
      // Ten slots, two periods on each of five days. 3 is prime to 10, so ten successive cards of
      // a teacher take ten different slots. Teacher 0 starts with 0, 3 and 6: Monday period 1,
      // Tuesday period 2, Thursday period 1.
      std::size_t slot = (3 * next_slot[teacher]++ + teacher) % 10;
      std::string room = card_index % 9 == 2
                             ? std::string()
                             : make_id(kDuOffset + kRoom, school * kDuRooms + card_index % kDuRooms);
      w.open("card").attr("lessonid", make_id(kDuOffset + kLesson, i))
          .attr("classroomids", room).attr("period", std::to_string(slot % 2 + 1))
          .attr("weeks", card_weeks_string(weeks, card_index)).attr("terms", "1")
          .attr("days", days_of(static_cast<int>(slot / 2))).close();
    }
  }
  w.end("cards");
  w.line("</timetable>");
  return w.take();
}

std::string console_script(unsigned scale) {
  (void)scale;  // the first teachers exist at every scale
  // Each menu number is followed by a line with its answer. The codes are computed by
  // teacher_code, so they stay in step with the exports. Of the three teachers under 4, teacher 1
  // also teaches in the afternoon.
  return "1\n" + teacher_code(0) + "\n2\nK5\n3\nSz4\n4\n" + teacher_code(1) + " " +
         teacher_code(2) + " " + teacher_code(3) + "\n5\nCs2\n6\nP3\n0\n";
}

namespace {

void write_file(const std::filesystem::path& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw std::runtime_error("cannot write " + path.string());
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands before ok so that it runs even after a short write. Its result counts too, since
  // buffered bytes may fail to reach the disk only then.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

// Creates dir and its asc folder as needed and overwrites files from an earlier run. The folders
// must come first, because write_file creates none; a failure throws and leaves the files already
// written.
void write_exports(const std::string& dir, unsigned scale, WeekCycle weeks) {
  std::filesystem::path root(dir);
  std::filesystem::create_directories(root / "asc");
  write_file(root / "asc" / "asc.xml", main_export(scale, weeks));
  write_file(root / "asc" / "asc_du.xml", afternoon_export(scale, weeks));
  write_file(root / "input.txt", console_script(scale));
}

// A small school with one huge lesson: 100 teachers, 333,333 group references and 45 cards. A
// reader that expanded every card by every teacher and reference would take about 1.5 billion
// steps, though only ten groups exist.
std::string many_groups_export() {
  std::string main_export = R"(<timetable><subject id="s" short="mat"/>)";
  for (int i = 0; i < 10; ++i) {
    const std::string number = std::to_string(i);
    main_export.append(R"(<class id="c)").append(number).append(R"(" name=")");
    main_export.append(std::to_string(9 + i % 4)).append(".").append(1, static_cast<char>('A' + i));
    main_export.append(R"("/><group id="g)").append(number);
    main_export.append(R"(" name="csoport" classid="c)").append(number).append(R"("/>)");
  }
  std::string teacherids;
  for (int i = 0; i < 100; ++i) {
    const std::string number = std::to_string(i);
    main_export.append(R"(<teacher id="t)").append(number).append(R"(" short="T)");
    main_export.append(i < 10 ? "0" : "").append(number).append(R"("/>)");
    teacherids.append(i == 0 ? "t" : ",t").append(number);
  }
  main_export.append(R"(<lesson id="l" subjectid="s" teacherids=")").append(teacherids);
  main_export.append(R"(" groupids=")");
  // The references go round g0 to g9. Ids of one digit keep each at three bytes with its comma, so
  // the attribute is just under a million bytes.
  for (int i = 0; i < 333333; ++i)
    main_export.append(i == 0 ? "g" : ",g").append(1, static_cast<char>('0' + i % 10));
  main_export.append(R"("/>)");
  // One card in each of the week's 45 slots, all of the same lesson.
  for (int day = 0; day < 5; ++day)
    for (int period = 1; period <= 9; ++period) {
      std::string days = "00000";
      days[static_cast<std::size_t>(day)] = '1';
      main_export.append(R"(<card lessonid="l" days=")").append(days);
      main_export.append(R"(" period=")").append(std::to_string(period)).append(R"("/>)");
    }
  main_export.append("</timetable>");
  return main_export;
}

namespace {

// The first `count` ids of 16 hexadecimal digits, counting up from
// 0000000000000000, that `keep` keeps: ids crafted to fall on one bucket.
template <typename Keep>
std::vector<std::string> ids_hashing_alike(std::size_t count, Keep keep) {
  std::vector<std::string> ids;
  ids.reserve(count);
  std::string id(16, '0');
  // Each id is counted up before it is tested, so the first one tried ends in 1. The loop ends
  // only when keep has accepted count ids, so its cost is count times the rarity of a match; a
  // keep that accepts nothing would run for ever.
  while (ids.size() < count) {
    for (std::size_t at = id.size(); at-- > 0;) {  // one up, in place
      char& digit = id[at];
      if (digit == 'F') {
        digit = '0';  // and carry on
      } else {
        // In ASCII the character after 9 is not A, so that step is made by hand. A digit below F
        // takes the one and ends the carry: 0F becomes 10.
        digit = digit == '9' ? 'A' : static_cast<char>(digit + 1);
        break;
      }
    }
    if (keep(id)) ids.push_back(id);
  }
  return ids;
}

}  // namespace

// One lesson and one card for each id, all with the same teacher, subject and group, so that the
// crafted and the ordinary variant differ only in their ids.
std::string lesson_ids_export(bool crafted) {
  // The buckets of an id table made for kIdLessons ids (see IdKeys).
  std::size_t buckets = 16;
  while (buckets < 2 * kIdLessons) buckets *= 2;
  // buckets is a power of two, so one less is a mask of the bits that choose a bucket. The loop
  // above repeats the table's sizing rule; if that rule changes, this must follow, or the crafted
  // ids spread out again.
  const std::uint64_t bucket_bits = buckets - 1;
  std::vector<std::string> ids;
  ids.reserve(kIdLessons);
  if (crafted) {
    // The ids whose hashes under the seed 0 have no bucket bit set: about
    // one in 16,384.
    ids = ids_hashing_alike(kIdLessons, [&](const std::string& id) {
      return (key_hash::hash_of(id, 0) & bucket_bits) == 0;
    });
  } else {
    for (std::size_t i = 0; i < kIdLessons; ++i) ids.push_back(make_id(kLesson, i));
  }
  std::string main_export =
      R"(<timetable><teacher id="t" short="ABC"/><subject id="s" short="mat"/>)"
      R"(<group id="g" name="9.A"/>)";
  for (const std::string& id : ids) {
    main_export.append(R"(<lesson id=")").append(id);
    main_export.append(R"(" teacherids="t" subjectid="s" groupids="g"/>)");
  }
  // The cards name the lessons from last to first, so the order of the lessons does not help to
  // find them. Testing i before lowering it lets the unsigned index stop at 0 without wrapping.
  for (std::size_t i = ids.size(); i-- > 0;) {
    main_export.append(R"(<card lessonid=")").append(ids[i]).append(R"(" days=")");
    // Card 36 has 36 % 35 / 7 = 0 and 36 % 7 + 1 = 2: Monday, period 2.
    main_export.append(days_of(static_cast<int>(i % 35 / 7)));
    main_export.append(R"(" period=")").append(std::to_string(i % 7 + 1)).append(R"("/>)");
  }
  main_export.append("</timetable>");
  return main_export;
}

// Many subjects but a single lesson and card, so nearly all the content is the subject ids. The
// crafted ids depend on the standard library's std::hash, so another library may give other ids.
std::string subject_ids_export(bool crafted) {
  constexpr std::uint64_t kLowBits = 0xFFFF;
  std::vector<std::string> ids;
  ids.reserve(kIdSubjects);
  if (crafted) {
    // The ids whose std::hash has its low 16 bits at 0: about one in
    // 65,536.
    ids = ids_hashing_alike(kIdSubjects, [](const std::string& id) {
      return (std::hash<std::string_view>{}(id) & kLowBits) == 0;
    });
  } else {
    for (std::size_t i = 0; i < kIdSubjects; ++i) ids.push_back(make_id(kSubject, i));
  }
  std::string main_export =
      R"(<timetable><teacher id="t" short="ABC"/><group id="g" name="9.A"/>)";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    main_export.append(R"(<subject id=")").append(ids[i]).append(R"(" name="Tantárgy )");
    main_export.append(std::to_string(i)).append(R"(" short="t)");
    main_export.append(std::to_string(i)).append(R"("/>)");
  }
  // The lesson names the last subject, which needs ids not to be empty.
  main_export.append(R"(<lesson id="l" teacherids="t" subjectid=")").append(ids.back());
  main_export.append(R"(" groupids="g"/><card lessonid="l" days="10000" period="1"/>)");
  main_export.append("</timetable>");
  return main_export;
}

// Saves a day whether or not the log already has one for its date, and turns a Failure of the
// reading or the saving into an exception.
void replace_cover_day(cover_log::Log& log, const CoverDay& day) {
  const cover_log::Read<std::optional<CoverDay>> there = log.read_day(day.date);
  if (const auto* failure = std::get_if<cover_log::Failure>(&there))
    throw std::runtime_error(failure->message);
  const std::optional<CoverDay>& saved = std::get<std::optional<CoverDay>>(there);
  // The revision just read tells save_day which saved day this one replaces; 0 stands for a date
  // with none. So the reading has to come first, and saved points into there, which must live
  // until this call.
  const cover_log::Read<cover_log::Outcome> outcome =
      log.save_day(day, saved ? saved->revision : 0);
  if (const auto* failure = std::get_if<cover_log::Failure>(&outcome))
    throw std::runtime_error(failure->message);
}

}  // namespace pelvida::bench
