// The standard streams and console on Windows. Piped or redirected, standard
// input and output carry exactly the bytes they carry elsewhere: UTF-8 with
// "\n" line ends, in binary mode, so that nothing becomes "\r\n" and Ctrl-Z is
// just a byte. A console window is read with ReadConsoleW and written with
// WriteConsoleW: what is typed and shown is Unicode whatever the window's code
// page, and the window's own line editing and history serve the typing.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/wide.h"

namespace pelvida::console {
namespace {

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode);
}

// Shows `text`, UTF-8 made of whole characters, in the console window of
// `handle` through WriteConsoleW; false when the window takes none of it.
bool write_console(HANDLE handle, std::string_view text) {
  if (text.empty()) return true;
  std::wstring wide_text = wide::from_utf8_replacing(text);
  const wchar_t* next = wide_text.data();
  std::size_t left = wide_text.size();
  while (left > 0) {
    DWORD written = 0;
    DWORD chunk = static_cast<DWORD>(left < 8192 ? left : 8192);
    if (!WriteConsoleW(handle, next, chunk, &written, nullptr) || written == 0) return false;
    next += written;
    left -= written;
  }
  return true;
}

// Lines typed into a console window, as UTF-8. A line comes with the "\r\n"
// the window puts after it (the console's reader drops the "\r"). Ctrl-Z
// ends the input where it is typed: at the start of a line (Ctrl-Z, Enter)
// nothing more is read; after text, that text is the last line.
class ConsoleInput final : public std::streambuf {
 public:
  explicit ConsoleInput(HANDLE handle) : handle_(handle) {}

 protected:
  int_type underflow() override {
    while (gptr() == egptr()) {
      if (ended_ || !read_more()) return traits_type::eof();
      setg(text_.data(), text_.data(), text_.data() + text_.size());
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  // Reads what the window gives next (a line, or its next part when it is
  // longer than the buffer) into text_; false at the end of the input.
  bool read_more() {
    wchar_t units[4097];
    std::size_t count = 0;
    if (pending_high_ != 0) units[count++] = pending_high_;
    pending_high_ = 0;
    DWORD got = 0;
    if (!ReadConsoleW(handle_, units + count, 4096, &got, nullptr) || got == 0) {
      ended_ = true;
      return false;
    }
    count += got;
    std::wstring_view typed(units, count);
    std::size_t ctrl_z = typed.find(L'\x1A');
    if (ctrl_z != std::wstring_view::npos) {
      typed = typed.substr(0, ctrl_z);
      ended_ = true;
    } else if (IS_HIGH_SURROGATE(typed.back())) {
      // The rest of the character comes with the next read.
      pending_high_ = typed.back();
      typed.remove_suffix(1);
    }
    text_ = wide::to_utf8(typed);
    return !text_.empty() || !ended_;
  }

  HANDLE handle_;
  std::string text_;
  wchar_t pending_high_ = 0;
  bool ended_ = false;
};

// Text for a console window: UTF-8 in, shown through WriteConsoleW. A
// character split across two writes is held back until it is whole.
class ConsoleOutput final : public std::streambuf {
 public:
  explicit ConsoleOutput(HANDLE handle) : handle_(handle) { setp(bytes_, bytes_ + sizeof bytes_); }

 protected:
  int_type overflow(int_type c) override {
    if (!write_out()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }

  int sync() override { return write_out() ? 0 : -1; }

 private:
  // The bytes at the end of `text` that start a character not yet complete.
  static std::size_t unfinished_tail(const char* text, std::size_t size) {
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
      auto byte = static_cast<unsigned char>(text[size - back]);
      if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
      std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      return length > back ? back : 0;
    }
    return 0;
  }

  bool write_out() {
    std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    std::size_t tail = unfinished_tail(pbase(), size);
    std::size_t whole = size - tail;
    bool ok = write_console(handle_, std::string_view(pbase(), whole));
    // The unfinished character moves to the front, to be completed.
    for (std::size_t i = 0; i < tail; ++i) bytes_[i] = pbase()[whole + i];
    setp(bytes_, bytes_ + sizeof bytes_);
    pbump(static_cast<int>(tail));
    return ok;
  }

  HANDLE handle_;
  char bytes_[8192];
};

// What prepare_standard_streams() found: which streams are a console window.
struct StandardStreams {
  bool prepared = false;
  bool input_is_window = false;
  bool output_is_window = false;
};

StandardStreams& standard_streams() {
  static StandardStreams streams;
  return streams;
}

class WindowsConsole final : public Console {
 public:
  WindowsConsole() : Console(std::cin, std::cout) {}

  std::optional<std::size_t> width() const override {
    if (!standard_streams().output_is_window) return std::nullopt;
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info)) return std::nullopt;
    int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns <= 0) return std::nullopt;
    return static_cast<std::size_t>(columns);
  }
};

}  // namespace

void prepare_standard_streams() {
  StandardStreams& streams = standard_streams();
  if (streams.prepared) return;
  streams.prepared = true;
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The buffers live as long as the process: std::cout is flushed after
  // every static object is gone.
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(input)) {
    std::cin.rdbuf(new ConsoleInput(input));
    streams.input_is_window = true;
  }
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (is_console(output)) {
    std::cout.rdbuf(new ConsoleOutput(output));
    streams.output_is_window = true;
  }
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (is_console(error)) std::cerr.rdbuf(new ConsoleOutput(error));
}

namespace {

// A console window gets the text through WriteConsoleW; a pipe or a file the
// bytes, through the stream, after what it holds already.
void write_standard(DWORD which, std::ostream& stream, std::string_view text) {
  prepare_standard_streams();
  stream.flush();
  HANDLE handle = GetStdHandle(which);
  if (is_console(handle)) {
    write_console(handle, text);
    return;
  }
  stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  stream.flush();
}

}  // namespace

void write_standard_output(std::string_view text) {
  write_standard(STD_OUTPUT_HANDLE, std::cout, text);
}

void write_standard_error(std::string_view text) {
  write_standard(STD_ERROR_HANDLE, std::cerr, text);
}

std::string_view typing_help() {
  return "A konzolablakban a beírt sor javítható (nyilak, Home, End, Backspace),\n"
         "a korábban beírt sorokat a felfelé nyíl hozza vissza, az F7 pedig\n"
         "listát mutat róluk; Tab-kiegészítés nincs. A Ctrl+Z, majd az Enter\n"
         "ugyanúgy kilép, mint a 0.\n";
}

std::unique_ptr<Console> standard_console() {
  prepare_standard_streams();
  return std::make_unique<WindowsConsole>();
}

void pause_before_exit_if_own_window(Console& console) {
  const StandardStreams& streams = standard_streams();
  if (dynamic_cast<WindowsConsole*>(&console) == nullptr || !streams.input_is_window ||
      !streams.output_is_window)
    return;
  // Only this program in the window: nothing else (cmd, PowerShell) will show
  // the report once the program ends and the window closes.
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  console.read_line("\nNyomd meg az Entert az ablak bezárásához!");
}

}  // namespace pelvida::console
