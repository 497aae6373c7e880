// Drives the cover log (src/cover_log.h) from processes of its own,
// to check what it promises where one process cannot: a save killed at any
// moment, a disk that fills up during a save, saves of several processes
// at once, and a folder or a log that may not be written.
//
//   pelvida_log_driver crash FOLDER RUNS SEED
//       RUNS times: a process replaces a day of the log in FOLDER and is
//       killed after a random delay (seeded by SEED); the log must then hold
//       that day as it was before or as the save made it, never anything
//       between, and every other day as it was.
//   pelvida_log_driver disk-full FOLDER
//       a save that outgrows a file size limit set for its process, as it
//       would a full disk, fails with a report and leaves the log as it
//       was. (The system tells the limit from a full disk: SQLite reports
//       a write error, not a full disk.)
//   pelvida_log_driver concurrent FOLDER PROCESSES SAVES
//       PROCESSES processes, started at once on a missing log, each save
//       SAVES days of their own and one day they share; every save lands.
//   pelvida_log_driver save FOLDER DATE
//       saves a day of 30 lines; prints the report and exits 1 on failure.
//   pelvida_log_driver read FOLDER DATE
//       prints how many lines the log holds for the date, or the report.
//
// Exits 0 when the log kept its promises, 1 when it did not, 2 on a wrong
// command line.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "calendar.h"
#include "cover_record.h"
#include "cover_log.h"

namespace {

using pelvida::CoverDay;
using pelvida::CoverLine;
using pelvida::Date;
using pelvida::cover_log::Failure;
using pelvida::cover_log::Log;
using pelvida::cover_log::Read;

// A day whose every line says which version of the day it is, with a number
// of lines of its own, so that any mix of two versions shows.
CoverDay make_day(Date date, int version, int lines) {
  CoverDay day;
  day.date = date;
  const std::string tag = pelvida::date_text(date) + " v" + std::to_string(version);
  for (int i = 0; i < lines; ++i) {
    CoverLine line;
    line.period = 1 + i % 9;
    line.absent = {"A" + std::to_string(i % 4), "B, " + std::to_string(version)};
    line.cell = "csoport " + std::to_string(i) + " (tárgy)";
    line.subject = "tárgy";
    line.classes = std::to_string(9 + i % 4) + ".A";
    line.rooms = std::to_string(100 + i);
    line.lesson = line.cell + ", osztály: " + line.classes + ", terem: " + line.rooms + ", " + tag;
    line.kind = static_cast<CoverLine::Kind>(i % 5);
    if (line.kind == CoverLine::Kind::kHeldByColleague)
      line.holders = {"S" + std::to_string(version), "T" + std::to_string(i)};
    else if (line.kind == CoverLine::Kind::kCover || line.kind == CoverLine::Kind::kMerged)
      line.substitute = "S" + std::to_string(version);
    line.note = i % 2 ? "" : tag;
    line.qualified = line.kind == CoverLine::Kind::kCover && i % 2 == 0;
    day.lines.push_back(line);
  }
  return day;
}

// The number of lines of a version, 20 to 44.
int lines_of(int version) { return 20 + (version * 7) % 25; }

// Saves `day` into the log in `folder`, in place of whatever revision of
// the date it holds (read again when another process's save comes in
// between); the report on failure.
std::optional<std::string> save(const std::string& folder, const CoverDay& day) {
  Read<Log> opened = Log::open_for_writing(folder);
  if (const Failure* failure = std::get_if<Failure>(&opened)) return failure->message;
  Log& log = std::get<Log>(opened);
  while (true) {
    Read<std::optional<CoverDay>> there = log.read_day(day.date);
    if (const Failure* failure = std::get_if<Failure>(&there)) return failure->message;
    const std::optional<CoverDay>& saved = std::get<std::optional<CoverDay>>(there);
    const Read<pelvida::cover_log::Outcome> outcome = log.save_day(day, saved ? saved->revision : 0);
    if (const Failure* failure = std::get_if<Failure>(&outcome)) return failure->message;
    if (std::get<pelvida::cover_log::Outcome>(outcome) == pelvida::cover_log::Outcome::kDone)
      return std::nullopt;
  }
}

// The day saved for `date`, or the report.
std::variant<std::optional<CoverDay>, std::string> read(const std::string& folder, Date date) {
  Read<Log> opened = Log::open_for_reading(folder);
  if (const Failure* failure = std::get_if<Failure>(&opened)) return failure->message;
  Read<std::optional<CoverDay>> day = std::get<Log>(opened).read_day(date);
  if (const Failure* failure = std::get_if<Failure>(&day)) return failure->message;
  return std::get<std::optional<CoverDay>>(day);
}

// Whether the log holds `expected` for its date, lines and all.
bool holds(const std::string& folder, const CoverDay& expected, std::string& found) {
  auto read_back = read(folder, expected.date);
  if (const std::string* report = std::get_if<std::string>(&read_back)) {
    found = *report;
    return false;
  }
  const std::optional<CoverDay>& day = std::get<std::optional<CoverDay>>(read_back);
  if (!day) {
    found = "no day";
    return false;
  }
  found = std::to_string(day->lines.size()) + " lines";
  return day->lines == expected.lines;
}

// Runs `work` in a child process; its pid.
template <typename Work>
pid_t start(Work work) {
  std::cout.flush();
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  return child;
}

int exit_status(pid_t child) {
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void sleep_for(std::chrono::microseconds delay) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(delay);
  timespec time{static_cast<time_t>(seconds.count()),
                static_cast<long>((delay - seconds).count() * 1000)};
  while (::nanosleep(&time, &time) != 0) {
  }
}

constexpr Date kBefore{2026, 12, 14};
constexpr Date kReplaced{2026, 12, 15};
constexpr Date kAfter{2026, 12, 16};

int crash(const std::string& folder, int runs, unsigned seed) {
  const CoverDay before = make_day(kBefore, 0, 30);
  const CoverDay after = make_day(kAfter, 0, 30);
  int version = 0;
  for (const CoverDay& day : {before, make_day(kReplaced, version, lines_of(version)), after})
    if (std::optional<std::string> failure = save(folder, day)) {
      std::cerr << "cannot make the log: " << *failure << "\n";
      return 1;
    }

  // How long a whole save takes, from the fork to the end of its process:
  // the kills fall anywhere in it, and a little after.
  std::vector<double> durations;
  for (int i = 0; i < 5; ++i) {
    ++version;
    const auto start_time = std::chrono::steady_clock::now();
    const CoverDay day = make_day(kReplaced, version, lines_of(version));
    const pid_t child = start([&] { return save(folder, day) ? 1 : 0; });
    if (exit_status(child) != 0) {
      std::cerr << "a save without a kill failed\n";
      return 1;
    }
    durations.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start_time)
            .count());
  }
  std::sort(durations.begin(), durations.end());
  const double longest_delay = 1.2 * durations[durations.size() / 2];

  std::mt19937 random(seed);
  std::uniform_real_distribution<double> delay(0, longest_delay);
  int kept_before = 0, saved = 0;
  for (int run = 0; run < runs; ++run) {
    const CoverDay old_day = make_day(kReplaced, version, lines_of(version));
    const CoverDay new_day = make_day(kReplaced, version + 1, lines_of(version + 1));
    const pid_t child = start([&] { return save(folder, new_day) ? 1 : 0; });
    sleep_for(std::chrono::microseconds(static_cast<long>(delay(random))));
    ::kill(child, SIGKILL);
    const int status = exit_status(child);
    if (status != 0 && status != 128 + SIGKILL) {
      std::cerr << "run " << run << ": the save failed (status " << status << ")\n";
      return 1;
    }
    std::string found;
    if (holds(folder, new_day, found)) {
      ++saved;
      ++version;
    } else if (holds(folder, old_day, found)) {
      ++kept_before;
    } else {
      std::cerr << "run " << run << ": the day is neither as before nor as saved: " << found
                << "\n";
      return 1;
    }
    for (const CoverDay& other : {before, after})
      if (!holds(folder, other, found)) {
        std::cerr << "run " << run << ": another day changed: " << found << "\n";
        return 1;
      }
    // A save checks every page of the log first: now and then, one more.
    if (run % 25 == 24) {
      if (std::optional<std::string> failure = save(folder, after)) {
        std::cerr << "run " << run << ": the log cannot be saved into: " << *failure << "\n";
        return 1;
      }
    }
  }
  std::cout << runs << " saves killed: " << kept_before << " left the day as before, " << saved
            << " saved it whole\n";
  return 0;
}

int disk_full(const std::string& folder) {
  const CoverDay before = make_day(kReplaced, 1, 30);
  if (std::optional<std::string> failure = save(folder, before)) {
    std::cerr << "cannot make the log: " << *failure << "\n";
    return 1;
  }
  struct stat info {};
  const std::string path = pelvida::cover_log::log_path(folder);
  if (::stat(path.c_str(), &info) != 0) return 1;
  const auto limit = static_cast<rlim_t>(info.st_size) + 100;
  // A day far larger than the log, in a process that may not write past its
  // present size and a little.
  CoverDay larger = make_day(kReplaced, 2, 400);
  for (CoverLine& line : larger.lines) line.lesson += std::string(2000, 'x');
  const pid_t child = start([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &size);
    const std::optional<std::string> failure = save(folder, larger);
    const std::string expected =
        "Írási hiba a \"" + path + "\" naplóban; a napló nem változott.";
    if (failure == expected) return 0;
    std::cerr << "said: " << failure.value_or("nothing") << "\n";
    return 1;
  });
  if (exit_status(child) != 0) return 1;
  std::string found;
  if (!holds(folder, before, found)) {
    std::cerr << "the day changed: " << found << "\n";
    return 1;
  }
  if (std::optional<std::string> failure = save(folder, larger)) {
    std::cerr << "the log cannot be saved into afterwards: " << *failure << "\n";
    return 1;
  }
  std::cout << "a save that outgrew the disk left the log as it was\n";
  return 0;
}

int concurrent(const std::string& folder, int processes, int saves) {
  // Every process waits at the pipe until all are started, then saves.
  int gate[2];
  if (::pipe(gate) != 0) return 1;
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p)
    children.push_back(start([&, p] {
      ::close(gate[1]);
      char byte;
      while (::read(gate[0], &byte, 1) < 0) {
      }
      for (int s = 0; s < saves; ++s) {
        // The day shared by all, then days of this process's own.
        const CoverDay day = s == 0 ? make_day(kReplaced, p, lines_of(p))
                                    : make_day(pelvida::add_days({2027, 1, 1}, p * saves + s), p,
                                               lines_of(p + s));
        if (std::optional<std::string> failure = save(folder, day)) {
          std::cerr << "process " << p << ", save " << s << ": " << *failure << "\n";
          return 1;
        }
      }
      return 0;
    }));
  ::close(gate[0]);
  ::close(gate[1]);
  bool all_saved = true;
  for (pid_t child : children) all_saved = exit_status(child) == 0 && all_saved;
  if (!all_saved) return 1;
  std::string found;
  for (int p = 0; p < processes; ++p)
    for (int s = 1; s < saves; ++s)
      if (!holds(folder,
                 make_day(pelvida::add_days({2027, 1, 1}, p * saves + s), p, lines_of(p + s)),
                 found)) {
        std::cerr << "process " << p << ", save " << s << " is not in the log: " << found << "\n";
        return 1;
      }
  bool shared = false;
  for (int p = 0; p < processes && !shared; ++p)
    shared = holds(folder, make_day(kReplaced, p, lines_of(p)), found);
  if (!shared) {
    std::cerr << "the shared day is no process's whole day: " << found << "\n";
    return 1;
  }
  std::cout << processes << " processes saved " << processes * saves << " days at once\n";
  return 0;
}

std::optional<Date> date_argument(const std::string& text) {
  const auto date = pelvida::read_date(text);
  if (!std::holds_alternative<Date>(date)) return std::nullopt;
  return std::get<Date>(date);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "crash")
    return crash(args[1], std::stoi(args[2]), static_cast<unsigned>(std::stoul(args[3])));
  if (args.size() == 2 && args[0] == "disk-full") return disk_full(args[1]);
  if (args.size() == 4 && args[0] == "concurrent")
    return concurrent(args[1], std::stoi(args[2]), std::stoi(args[3]));
  if (args.size() == 3 && args[0] == "save") {
    const std::optional<Date> date = date_argument(args[2]);
    if (!date) return 2;
    if (std::optional<std::string> failure = save(args[1], make_day(*date, 1, 30))) {
      std::cout << *failure << "\n";
      return 1;
    }
    return 0;
  }
  if (args.size() == 3 && args[0] == "read") {
    const std::optional<Date> date = date_argument(args[2]);
    if (!date) return 2;
    auto day = read(args[1], *date);
    if (const std::string* report = std::get_if<std::string>(&day)) {
      std::cout << *report << "\n";
      return 1;
    }
    const std::optional<CoverDay>& saved = std::get<std::optional<CoverDay>>(day);
    std::cout << (saved ? saved->lines.size() : 0) << "\n";
    return 0;
  }
  std::cerr << "usage: pelvida_log_driver crash|disk-full|concurrent|save|read FOLDER ...\n";
  return 2;
}
