// Reading lines on a terminal with editing, histories of the run and Tab
// completion (libedit), and the completion rule it uses.
#ifndef PELVIDA_PLATFORM_LINE_EDITOR_H_
#define PELVIDA_PLATFORM_LINE_EDITOR_H_

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvida::line_editor {

// What Tab makes of the word before the cursor.
struct Completion {
  // The candidates the word may become: those that start with it in any
  // letter case, in the candidates' order.
  std::vector<std::string> matches;
  // The text to put in the word's place: the one match, or else the longest
  // start all matches share character for character, when that says more
  // than the word (a longer start, or the same in the candidates' letter
  // case). nullopt when nothing would change; several matches are then
  // listed.
  std::optional<std::string> replacement;
};

Completion complete_word(std::string_view word, const std::vector<std::string>& candidates);

// The matches laid out for listing below the line: in rows of as many
// columns as fit `width` terminal columns, each row ending in "\n".
std::string list_matches(const std::vector<std::string>& matches, int width);

// The prompt as the editor draws it: each tab turned into the spaces up to
// the next multiple of 8 columns, as a terminal shows a tab (the prompt
// starts a line). The editor itself would draw a tab as nothing.
std::string expand_tabs(std::string_view prompt);

struct EditorState;  // libedit's side of a LineEditor

// A line editor on a terminal. Reads from `in` and writes the prompt, the
// line and any completion list to `out`; both must be a terminal and outlive
// the editor. The histories live as long as the editor; nothing is read from
// or written to files. The constructor throws std::runtime_error when libedit
// cannot start or has no description of the terminal type.
class LineEditor {
 public:
  LineEditor(std::FILE* in, std::FILE* out, std::FILE* err);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Shows `prompt` and reads one line, offering `completions` for Tab and
  // recalling with Up the lines of the history named `history` (one per
  // name, made at its first use). The line comes as typed, without its line
  // end; a line that is not empty goes into that history. nullopt at the end
  // of input (Ctrl-D on an empty line) or when the terminal cannot be read.
  std::optional<std::string> read(std::string_view prompt,
                                  const std::vector<std::string>& completions,
                                  std::string_view history = {});

  // The output terminal's width in columns; nullopt when it does not say.
  std::optional<std::size_t> width() const;

 private:
  std::unique_ptr<EditorState> state_;
};

}  // namespace pelvida::line_editor

#endif  // PELVIDA_PLATFORM_LINE_EDITOR_H_
