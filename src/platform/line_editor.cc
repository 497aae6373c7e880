#include "platform/line_editor.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include <histedit.h>
#include <sys/ioctl.h>

#include "platform/encoding.h"
#include "platform/unicode.h"

namespace pelvida::line_editor {
namespace {

// The longest start the texts share, whole characters only.
std::string common_start(const std::vector<std::string>& texts) {
  std::vector<std::string_view> first = unicode::split_chars(texts.front());
  std::size_t shared = first.size();
  for (const std::string& text : texts) {
    std::vector<std::string_view> chars = unicode::split_chars(text);
    std::size_t n = 0;
    while (n < shared && n < chars.size() && chars[n] == first[n]) ++n;
    shared = n;
  }
  std::string start;
  for (std::size_t i = 0; i < shared; ++i) start += first[i];
  return start;
}

}  // namespace

Completion complete_word(std::string_view word, const std::vector<std::string>& candidates) {
  Completion completion;
  const std::string upper_word = unicode::to_upper(word);
  for (const std::string& candidate : candidates)
    if (unicode::to_upper(candidate).starts_with(upper_word))
      completion.matches.push_back(candidate);
  if (completion.matches.empty()) return completion;

  if (completion.matches.size() == 1) {
    if (completion.matches.front() != word) completion.replacement = completion.matches.front();
    return completion;
  }
  // Several matches: grow the word only as far as they all agree, and never
  // to something that would no longer start with what was typed.
  std::string shared = common_start(completion.matches);
  if (shared != word &&
      unicode::length_in_chars(shared) >= unicode::length_in_chars(word) &&
      unicode::to_upper(shared).starts_with(upper_word))
    completion.replacement = std::move(shared);
  return completion;
}

std::string list_matches(const std::vector<std::string>& matches, int width) {
  std::size_t widest = 0;
  for (const std::string& match : matches)
    widest = std::max(widest, unicode::display_width(match));
  const std::size_t column = widest + 2;
  // The last terminal column stays free, so that no row wraps by itself.
  const std::size_t usable = width > 1 ? static_cast<std::size_t>(width) - 1 : 1;
  const std::size_t per_row = std::max<std::size_t>(1, (usable + 2) / column);

  std::string listing;
  for (std::size_t i = 0; i < matches.size(); ++i) {
    listing += matches[i];
    const bool row_ends = (i + 1) % per_row == 0 || i + 1 == matches.size();
    if (row_ends) {
      listing += '\n';
    } else {
      listing.append(column - unicode::display_width(matches[i]), ' ');
    }
  }
  return listing;
}

std::string expand_tabs(std::string_view prompt) {
  std::string shown;
  std::size_t column = 0;
  for (std::string_view character : unicode::split_chars(prompt)) {
    if (character == "\t") {
      const std::size_t spaces = 8 - column % 8;
      shown.append(spaces, ' ');
      column += spaces;
    } else {
      shown += character;
      column = character == "\n" ? 0 : column + unicode::display_width(character);
    }
  }
  return shown;
}

// ---------------------------------------------------------------------------
// The editor: libedit's own interface, so that it reads no settings file,
// keeps its history in memory and frees all it holds at el_end().

struct EditorState {
  EditLine* editline = nullptr;
  History* history = nullptr;  // the history named ""
  std::map<std::string, History*, std::less<>> named_histories;  // all others
  std::FILE* out = nullptr;
  std::string saved_ctype;  // the character-type locale before the editor
  std::string prompt;
  const std::vector<std::string>* completions = nullptr;
};

namespace {

EditorState& state_of(EditLine* editline);

char* show_prompt(EditLine* editline) { return state_of(editline).prompt.data(); }

// UTF-8 of the editor's wide characters (code points on this platform); a
// value that is no character becomes U+FFFD.
std::string to_utf8(const wchar_t* begin, const wchar_t* end) {
  std::string text;
  for (const wchar_t* p = begin; p != end; ++p) {
    auto c = static_cast<char32_t>(*p);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    encoding::append_utf8(text, c);
  }
  return text;
}

int terminal_width(std::FILE* out) {
  winsize size{};
  if (ioctl(fileno(out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// Tab: completes the word before the cursor (the text after the last space
// before it); lists the matches when the word cannot grow.
unsigned char complete(EditLine* editline, int) {
  EditorState& state = state_of(editline);
  if (state.completions == nullptr) return CC_REFRESH_BEEP;
  const LineInfoW* line = el_wline(editline);
  const wchar_t* start = line->cursor;
  while (start != line->buffer && start[-1] != L' ') --start;
  const int typed = static_cast<int>(line->cursor - start);

  Completion completion = complete_word(to_utf8(start, line->cursor), *state.completions);
  if (completion.matches.empty()) return CC_REFRESH_BEEP;
  if (completion.replacement) {
    el_deletestr(editline, typed);
    if (el_insertstr(editline, completion.replacement->c_str()) == -1) return CC_REFRESH_BEEP;
    return CC_REFRESH;
  }
  if (completion.matches.size() == 1) return CC_NORM;  // already complete
  // Below the line, then the prompt and the line are drawn again under it.
  std::fputc('\n', state.out);
  std::fputs(list_matches(completion.matches, terminal_width(state.out)).c_str(), state.out);
  return CC_REDISPLAY;
}

// Ctrl-D: the end of input on an empty line (nothing shown, as a terminal
// shows nothing for it); elsewhere it deletes the character at the cursor.
unsigned char end_or_delete(EditLine* editline, int) {
  const LineInfoW* line = el_wline(editline);
  if (line->buffer == line->lastchar) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_ERROR;
  el_cursor(editline, 1);
  el_deletestr(editline, 1);
  return CC_REFRESH;
}

EditorState& state_of(EditLine* editline) {
  void* data = nullptr;
  el_get(editline, EL_CLIENTDATA, &data);
  return *static_cast<EditorState*>(data);
}

// Keys that terminals send in more than one way; libedit binds only the ways
// the terminal description names.
struct KeyBinding {
  const char* keys;
  const char* command;
};
constexpr KeyBinding kExtraKeys[] = {
    {"\033[H", "ed-move-to-beg"},  {"\033OH", "ed-move-to-beg"},
    {"\033[1~", "ed-move-to-beg"}, {"\033[7~", "ed-move-to-beg"},
    {"\033[F", "ed-move-to-end"},  {"\033OF", "ed-move-to-end"},
    {"\033[4~", "ed-move-to-end"}, {"\033[8~", "ed-move-to-end"},
    {"\033[3~", "ed-delete-next-char"},
    {"\033[1;5D", "ed-prev-word"}, {"\033[1;5C", "em-next-word"},
};

}  // namespace

LineEditor::LineEditor(std::FILE* in, std::FILE* out, std::FILE* err)
    : state_(std::make_unique<EditorState>()) {
  EditorState& state = *state_;
  state.out = out;
  // The program's texts are UTF-8 whatever the user's locale says, and the
  // editor measures and decodes characters by the character-type locale.
  if (const char* current = std::setlocale(LC_CTYPE, nullptr)) state.saved_ctype = current;
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr &&
      std::setlocale(LC_CTYPE, "C.utf8") == nullptr)
    std::setlocale(LC_CTYPE, "");

  // libedit warns, while it starts, of a terminal type it has no description
  // of, and then edits as on a dumb terminal; such a terminal is read plainly
  // instead, as one named "dumb" is, and without the warning.
  char* warnings = nullptr;
  std::size_t warnings_size = 0;
  std::FILE* start_errors = open_memstream(&warnings, &warnings_size);
  state.editline = el_init("pelvida", in, out, start_errors != nullptr ? start_errors : err);
  bool unknown_terminal = false;
  if (start_errors != nullptr) {
    if (state.editline != nullptr) el_set(state.editline, EL_SETFP, 2, err);
    std::fclose(start_errors);
    unknown_terminal = warnings_size > 0;
    std::free(warnings);
  }
  state.history = history_init();
  if (state.editline == nullptr || state.history == nullptr || unknown_terminal) {
    if (state.editline != nullptr) el_end(state.editline);
    if (state.history != nullptr) history_end(state.history);
    std::setlocale(LC_CTYPE, state.saved_ctype.c_str());
    throw std::runtime_error("no line editor on this terminal");
  }
  HistEvent event;
  history(state.history, &event, H_SETSIZE, 1000);
  history(state.history, &event, H_SETUNIQUE, 1);

  EditLine* editline = state.editline;
  el_set(editline, EL_CLIENTDATA, static_cast<void*>(&state));
  el_set(editline, EL_EDITOR, "emacs");
  el_set(editline, EL_SIGNAL, 1);
  el_set(editline, EL_SAFEREAD, 1);
  el_set(editline, EL_PROMPT, &show_prompt);
  el_set(editline, EL_HIST, history, state.history);
  // The wide form keeps these names as given; the narrow one copies them and
  // never frees the copies.
  el_wset(editline, EL_ADDFN, L"pelvida-complete", L"Complete the word before the cursor",
          &complete);
  el_wset(editline, EL_ADDFN, L"pelvida-end-or-delete",
          L"End of input on an empty line, else delete the next character", &end_or_delete);
  el_set(editline, EL_BIND, "^I", "pelvida-complete", static_cast<const char*>(nullptr));
  el_set(editline, EL_BIND, "^D", "pelvida-end-or-delete", static_cast<const char*>(nullptr));
  for (const KeyBinding& binding : kExtraKeys)
    el_set(editline, EL_BIND, binding.keys, binding.command, static_cast<const char*>(nullptr));
}

LineEditor::~LineEditor() {
  el_end(state_->editline);
  history_end(state_->history);
  for (auto& [name, named] : state_->named_histories) history_end(named);
  std::setlocale(LC_CTYPE, state_->saved_ctype.c_str());
}

std::optional<std::size_t> LineEditor::width() const {
  winsize size{};
  if (ioctl(fileno(state_->out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
    return size.ws_col;
  return std::nullopt;
}

namespace {

// The history named `name`, made at its first use; the one named "" when a
// new one cannot be made.
History* history_named(EditorState& state, std::string_view name) {
  if (name.empty()) return state.history;
  auto found = state.named_histories.find(name);
  if (found != state.named_histories.end()) return found->second;
  History* made = history_init();
  if (made == nullptr) return state.history;
  HistEvent event;
  history(made, &event, H_SETSIZE, 1000);
  history(made, &event, H_SETUNIQUE, 1);
  state.named_histories.emplace(std::string(name), made);
  return made;
}

}  // namespace

std::optional<std::string> LineEditor::read(std::string_view prompt,
                                            const std::vector<std::string>& completions,
                                            std::string_view history_name) {
  EditorState& state = *state_;
  History* lines = history_named(state, history_name);
  el_set(state.editline, EL_HIST, history, lines);
  state.prompt = expand_tabs(prompt);
  state.completions = &completions;
  // Raw mode before the prompt shows: libedit would enter it only at the
  // first key, and keys typed in between would meet the terminal's own line
  // editing (Backspace, echo) first.
  el_set(state.editline, EL_PREP_TERM, 1);
  int count = 0;
  const char* got = el_gets(state.editline, &count);
  state.completions = nullptr;
  if (got == nullptr || count <= 0) return std::nullopt;

  std::string line(got);
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!line.empty()) {
    HistEvent event;
    history(lines, &event, H_ENTER, line.c_str());
  }
  return line;
}

}  // namespace pelvida::line_editor
