// Runs pelvida under a pseudo-terminal, as a user at a keyboard would, and
// checks what the terminal receives: Tab completion of teacher and slot
// codes, a line edited with the arrow keys and Home/End, Backspace over an
// accented letter, repeats through Up from one history per kind of prompt,
// and the end of input by Ctrl-D.
//
//   pelvida_pty_test BINARY FIXTURE_DIR [DEMO_DIR]
//
// FIXTURE_DIR holds asc/ (teachers ABC, ABD, XYZ, Aladzsits); it is copied
// into a temporary folder, where the program runs. With DEMO_DIR (the demo
// school, whose teacher BKR has a week grid far wider than 80 columns), the
// grid and the lists are also checked on a terminal of 80 columns. Every read from the
// terminal is bounded, so a program that hangs fails the test instead.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kStepTimeout = std::chrono::seconds(60);

// Keys as a terminal sends them.
constexpr const char* kTab = "\t";
constexpr const char* kEnter = "\r";
constexpr const char* kBackspace = "\x7f";
constexpr const char* kUp = "\x1b[A";
constexpr const char* kLeft = "\x1b[D";
constexpr const char* kHome = "\x1b[H";
constexpr const char* kEnd = "\x1b[F";
constexpr const char* kCtrlD = "\x04";

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Control characters made visible, for failure messages.
std::string visible(std::string_view text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c == '\n') {
      shown += "\\n\n";
    } else if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      shown += code;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

// The text without the terminal's control sequences (ESC [ ... final byte,
// ESC and one more byte) and carriage returns.
std::string without_controls(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size()) {
      if (text[i + 1] == '[') {
        i += 2;
        while (i < text.size() && !(text[i] >= 0x40 && text[i] <= 0x7e)) ++i;
      } else {
        ++i;
      }
    } else if (text[i] != '\r') {
      plain += text[i];
    }
  }
  return plain;
}

// One run of the program on its own pseudo-terminal.
class Session {
 public:
  Session(const std::string& binary, const fs::path& folder, unsigned short columns = 100) {
    winsize size{};
    size.ws_row = 40;
    size.ws_col = columns;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw Failure(std::string("forkpty: ") + std::strerror(errno));
    if (pid_ == 0) {
      // A plain terminal type and no locale: the program must not need one.
      if (chdir(folder.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm", 1);
      unsetenv("LC_ALL");
      unsetenv("LC_CTYPE");
      setenv("LANG", "C", 1);
      execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~Session() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  void send(std::string_view keys) {
    while (!keys.empty()) {
      ssize_t n = write(master_, keys.data(), keys.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw Failure("cannot type to the program: " + std::string(std::strerror(errno)));
      keys.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Waits until `text` has come after what was waited for before.
  void expect(std::string_view text, std::string_view step) {
    const auto deadline = Clock::now() + kStepTimeout;
    for (;;) {
      std::size_t at = output_.find(text, mark_);
      if (at != std::string::npos) {
        mark_ = at + text.size();
        return;
      }
      if (closed_ || !read_some(deadline))
        throw Failure(std::string(step) + ": \"" + visible(text) + "\" did not come " +
                      (closed_ ? "before the program closed the terminal" : "in time") +
                      ". Received after the previous step:\n" +
                      visible(std::string_view(output_).substr(mark_)));
    }
  }

  // Reads until the program closes the terminal, then returns its exit status.
  int wait_for_end(std::string_view step) {
    const auto deadline = Clock::now() + kStepTimeout;
    while (!closed_)
      if (!read_some(deadline))
        throw Failure(std::string(step) + ": the program did not end in time");
    for (;;) {
      int status = 0;
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        throw Failure(std::string(step) + ": the program was ended by signal " +
                      std::to_string(WTERMSIG(status)));
      }
      if (Clock::now() > deadline)
        throw Failure(std::string(step) + ": the program did not exit in time");
      usleep(10'000);
    }
  }

  const std::string& output() const { return output_; }
  std::size_t mark() const { return mark_; }

 private:
  // Reads what is there, waiting until `deadline` at most. False on timeout.
  bool read_some(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd pfd{master_, POLLIN, 0};
    int ready = poll(&pfd, 1, static_cast<int>(left.count()));
    if (ready == 0) return false;
    if (ready < 0) {
      if (errno != EINTR) closed_ = true;
      return true;
    }
    char buffer[4096];
    ssize_t n = read(master_, buffer, sizeof buffer);
    if (n > 0) {
      output_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      closed_ = true;  // EIO: every copy of the terminal's other side is closed
    }
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
  std::size_t mark_ = 0;
  bool closed_ = false;
};

constexpr const char* kMenuPrompt = "Válassz! ";
constexpr const char* kSlotPromptEnd = "(pl: K5, Sz4, Cs2)";

// Editing, completion and history over a whole run that ends with "0".
void run_dialogue(const std::string& binary, const fs::path& folder) {
  Session s(binary, folder);

  // Menu 1: "x" and "é", Backspace over the "é", Tab completes "x" to XYZ.
  s.expect(kMenuPrompt, "start");
  s.send(std::string("1") + kEnter);
  s.expect("Add meg a tanár kódját! ", "menu 1");
  s.send(std::string("xé") + kBackspace + kTab);
  s.expect("XYZ", "Tab after x");
  s.send(kEnter);
  s.expect("9.A (mat)", "XYZ's week");  // XYZ teaches 9.A on Monday, period 1

  // Menu 4, a word at a time: "ab" grows to the shared "AB", a second Tab
  // lists ABC and ABD; "d", then "ala" completes to the mixed-case code.
  s.expect(kMenuPrompt, "back at the menu");
  s.send(std::string("4") + kEnter);
  s.expect("(pl: XYZ ABC DEF)", "menu 4");
  s.send(std::string("ab") + kTab);
  s.expect("AB", "Tab after ab");
  s.send(kTab);
  s.expect("ABC  ABD", "second Tab lists the matches");
  s.send(std::string("d ala") + kTab + " x" + kTab + kEnter);
  s.expect("Összesen 34 alkalmat találtam:", "common free periods of ABD Aladzsits XYZ");
  s.expect("H2 H3 H4 H5 H6 H7 ", "Monday without XYZ's period 1");

  // Menu 2: "k6", Left, Backspace over the "k", "h": the line is "h6".
  s.expect(kMenuPrompt, "back at the menu");
  s.send(std::string("2") + kEnter);
  s.expect(kSlotPromptEnd, "menu 2");
  s.send(std::string("k6") + kLeft + kBackspace + "h" + kEnter);
  s.expect("H 6. órában szabad tanárok:", "free teachers at h6");
  s.expect("ABD XYZ Aladzsits ", "ABC teaches on Monday, period 6");

  // Each kind of prompt has its own history. At the menu, Up twice brings
  // back "4", the choice before the last ("2"), and none of the codes typed
  // in between.
  s.expect(kMenuPrompt, "back at the menu");
  s.send(std::string(kUp) + kUp + kEnter);
  s.expect("(pl: XYZ ABC DEF)", "menu 4 again through Up");
  // At the teacher prompt, Up brings back the last line of teacher codes.
  s.send(std::string(kUp) + kEnter);
  s.expect("Összesen 34 alkalmat találtam:", "the same teachers again through Up");
  // At another slot prompt, Up brings back "h6"; a second Up finds nothing
  // older (no menu choice) and leaves it.
  s.expect(kMenuPrompt, "back at the menu");
  s.send(std::string("2") + kEnter);
  s.expect(kSlotPromptEnd, "menu 2 again");
  s.send(std::string(kUp) + kUp + kEnter);
  s.expect("H 6. órában szabad tanárok:", "h6 again through Up");
  s.expect("ABD XYZ Aladzsits ", "the same answer");

  // Menu 5: "6", Home, "s", Tab completes the day code to "Sz" in front of
  // the 6, End, Enter.
  s.expect(kMenuPrompt, "back at the menu");
  s.send(std::string("5") + kEnter);
  s.expect(kSlotPromptEnd, "menu 5");
  s.send(std::string("6") + kHome + "s" + kTab + kEnd + kEnter);
  s.expect("Sz 6. órában szabad termek:", "free rooms at Sz6");
  s.expect("101  tesi  ", "both rooms free");

  s.expect(kMenuPrompt, "back at the menu");
  s.send(std::string("0") + kEnter);
  int status = s.wait_for_end("after 0");
  if (status != 0) throw Failure("after 0: exit status " + std::to_string(status));
  if (s.output().find("HIBA!") != std::string::npos)
    throw Failure("the program reported an error:\n" + visible(s.output()));
}

// Ctrl-D on an empty line ends the input: one line end, a normal end.
void run_end_of_input(const std::string& binary, const fs::path& folder) {
  Session s(binary, folder);
  s.expect(kMenuPrompt, "start");
  s.send(kCtrlD);
  int status = s.wait_for_end("after Ctrl-D");
  if (status != 0) throw Failure("after Ctrl-D: exit status " + std::to_string(status));
  std::string after = without_controls(std::string_view(s.output()).substr(s.mark()));
  if (after != "\n")
    throw Failure("after Ctrl-D the terminal got \"" + visible(after) +
                  "\" besides control sequences, not one line end");
}

// Columns a line of UTF-8 text takes (the demo school has no wide
// characters): its code points.
std::size_t columns_of(std::string_view line) {
  std::size_t columns = 0;
  for (unsigned char c : line)
    if ((c & 0xC0) != 0x80) ++columns;
  return columns;
}

// On a terminal of 80 columns a week grid far wider than that keeps its
// frame, every line exactly 80 columns, and the list of teachers left out
// breaks between codes.
void run_narrow_terminal(const std::string& binary, const fs::path& folder) {
  Session s(binary, folder, 80);
  s.expect(kMenuPrompt, "start");
  s.send(std::string("1") + kEnter);
  s.expect("Add meg a tanár kódját! ", "menu 1");
  s.send(std::string("BKR") + kEnter);
  const std::size_t grid_start = s.mark();
  s.expect(kMenuPrompt, "BKR's week");
  std::string shown = without_controls(
      std::string_view(s.output()).substr(grid_start, s.mark() - grid_start));
  std::size_t grid_lines = 0;
  std::size_t start = 0;
  while (start < shown.size()) {
    std::size_t end = std::min(shown.find('\n', start), shown.size());
    std::string_view line = std::string_view(shown).substr(start, end - start);
    start = end + 1;
    if (line.empty() || (line.front() != '+' && line.front() != '|')) continue;
    ++grid_lines;
    if (columns_of(line) != 80 || (line.back() != '+' && line.back() != '|'))
      throw Failure("a grid line is not framed at 80 columns: \"" + std::string(line) + "\"");
  }
  // Nine periods and the header, a rule between each: 21 lines unwrapped.
  if (grid_lines <= 21)
    throw Failure("the grid wrapped no text: " + std::to_string(grid_lines) + " lines");

  s.send(std::string("2") + kEnter);
  s.expect(kSlotPromptEnd, "menu 2");
  s.send(std::string("K5") + kEnter);
  s.expect("Akiket nem vettem figyelembe:", "free teachers at K5");
  const std::size_t list_start = s.mark();
  s.expect(kMenuPrompt, "back at the menu");
  std::string list = without_controls(
      std::string_view(s.output()).substr(list_start, s.mark() - list_start));
  const std::string expected =
      "\nANB, BKR, CSZ, DLM, EGY, FHT, GKS, HJN, IVK, JÓZ, KLT, LMR, MNB, NSZ, ORK, PTE,\n"
      "RVZ, SZT, TKM\n";
  if (list.substr(0, expected.size()) != expected)
    throw Failure("the teachers left out are not broken between codes:\n" + visible(list));
  s.send(std::string("0") + kEnter);
  int status = s.wait_for_end("after 0");
  if (status != 0) throw Failure("after 0: exit status " + std::to_string(status));
}

// On a terminal of 50 columns the cover search's lesson and plan lines
// break between words, never right after a label, each further piece
// indented by four spaces, and say the same as the unbroken lines.
void run_narrow_cover(const std::string& binary, const fs::path& folder) {
  constexpr std::size_t kWidth = 50;
  Session s(binary, folder, kWidth);
  s.expect(kMenuPrompt, "start");
  s.send(std::string("7") + kEnter);
  s.expect("Kit kell helyettesíteni? ", "menu 7");
  s.send(std::string("gal hor") + kEnter);
  s.expect("Melyik napon? ", "the day prompt");
  s.send(std::string("K") + kEnter);
  const std::size_t answer_start = s.mark();
  s.expect(kMenuPrompt, "the cover of GAL and HOR");
  const std::string shown = without_controls(
      std::string_view(s.output()).substr(answer_start, s.mark() - answer_start));
  std::string joined;
  std::size_t start = 0;
  while (start < shown.size()) {
    std::size_t end = std::min(shown.find('\n', start), shown.size());
    std::string_view line = std::string_view(shown).substr(start, end - start);
    start = end + 1;
    // Lesson and plan lines ("K 2. óra: ..."), tier lines and their further
    // pieces; the headings and the legend are written whole.
    const bool breaks = line.substr(0, 2) == "K " || line.substr(0, 2) == "  ";
    if (breaks && columns_of(line) > kWidth)
      throw Failure("a cover line is wider than the terminal: \"" + std::string(line) + "\"");
    // A label ("terem:") goes to the next line with its value.
    if ((line.substr(0, 2) == "K " || line.substr(0, 4) == "    ") && line.ends_with(':'))
      throw Failure("a cover line breaks after a label: \"" + std::string(line) + "\"");
    if (line.substr(0, 4) == "    ") {
      joined += " ";
      joined += line.substr(4);
    } else {
      joined += "\n";
      joined += line;
    }
  }
  for (const char* whole : {"\nK 2. óra: Lányok (tesi), osztály: 12.C, terem: U\n",
                            "\nK 6. óra: LUK tartja (HOR helyett) - 11.A (info), terem: info1\n",
                            "\nK 5. óra: 11.C (info), terem: info1, vele: MÉS\n"})
    if (joined.find(whole) == std::string::npos)
      throw Failure(std::string("the broken lines do not say \"") + whole + "\":\n" + visible(shown));
  s.send(std::string("0") + kEnter);
  int status = s.wait_for_end("after 0");
  if (status != 0) throw Failure("after 0: exit status " + std::to_string(status));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: " << argv[0] << " BINARY FIXTURE_DIR [DEMO_DIR]\n";
    return 2;
  }
  const std::string binary = fs::absolute(argv[1]).string();
  char folder_template[] = "/tmp/pelvida-pty-XXXXXX";
  if (mkdtemp(folder_template) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const fs::path folder = folder_template;
  int result = 0;
  try {
    fs::copy(fs::path(argv[2]) / "asc", folder / "asc", fs::copy_options::recursive);
    run_dialogue(binary, folder);
    run_end_of_input(binary, folder);
    if (argc == 4) {
      fs::create_directory(folder / "demo");
      fs::copy(fs::path(argv[3]) / "asc", folder / "demo" / "asc",
               fs::copy_options::recursive);
      run_narrow_terminal(binary, folder / "demo");
      run_narrow_cover(binary, folder / "demo");
    }
    std::cout << "line editing on a terminal: all steps passed\n";
  } catch (const std::exception& failure) {
    std::cerr << "FAILED: " << failure.what() << "\n";
    result = 1;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return result;
}
