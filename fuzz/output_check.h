// The fuzz target's check of what the program prints: no character that a
// terminal takes for control reaches it unless a text of the program's own
// put it there. The program's texts hold line feeds, and tabs after some
// prompts; it writes no other control character on a console that is not a
// terminal (the line editor's sequences are a terminal's only). Everything
// else it prints comes from outside (exports, the settings file, what is
// typed, the cover log) and is shown through printable_text(), which makes a
// control character U+FFFD; so any other C0 control, DEL or U+0080-U+009F in
// the output is a text from outside shown raw.
#ifndef PELVIDA_FUZZ_OUTPUT_CHECK_H_
#define PELVIDA_FUZZ_OUTPUT_CHECK_H_

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <streambuf>

namespace pelvida_fuzz {

// A stream buffer that looks at every byte as it is written and passes it on
// to `next` (or to nothing, when it is nullptr). On a control character the
// program's texts do not hold it prints the character and what came just
// before it to standard error and aborts. Unbuffered, so each byte is looked
// at once, when it comes; a C1 control (C2 80 to C2 9F in UTF-8) split
// between two writes is found as well.
class OutputCheck : public std::streambuf {
 public:
  explicit OutputCheck(std::streambuf* next) : next_(next) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    look_at(byte);
    if (next_ != nullptr) return next_->sputc(byte);
    return c;
  }

  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) look_at(s[i]);
    return next_ != nullptr ? next_->sputn(s, n) : n;
  }

  int sync() override { return next_ != nullptr ? next_->pubsync() : 0; }

 private:
  void look_at(char c) {
    const auto byte = static_cast<unsigned char>(c);
    const bool after_c2 = last_ == 0xC2;
    last_ = byte;
    recent_[written_++ % kRecent] = c;
    if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F)
      fail(byte);
    else if (after_c2 && byte >= 0x80 && byte <= 0x9F)
      fail(byte);
  }

  [[noreturn]] void fail(unsigned byte) {
    std::fprintf(stderr,
                 "pelvida_fuzz: the program printed the control character U+%04X, "
                 "which none of its own texts holds, after %zu bytes; the last ones, "
                 "as C escapes:\n",
                 byte, written_);
    const std::size_t shown = written_ < kRecent ? written_ : kRecent;
    for (std::size_t i = written_ - shown; i < written_; ++i) {
      const auto b = static_cast<unsigned char>(recent_[i % kRecent]);
      if (b >= 0x20 && b < 0x7F && b != '\\')
        std::fputc(b, stderr);
      else
        std::fprintf(stderr, "\\x%02X", b);
    }
    std::fputc('\n', stderr);
    std::abort();
  }

  static constexpr std::size_t kRecent = 64;
  std::streambuf* next_;
  unsigned char last_ = 0;
  std::size_t written_ = 0;
  char recent_[kRecent] = {};
};

}  // namespace pelvida_fuzz

#endif  // PELVIDA_FUZZ_OUTPUT_CHECK_H_
