// Texts that many slots hold alike, kept once.
#ifndef PELVIDA_SHARED_TEXT_H_
#define PELVIDA_SHARED_TEXT_H_

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace pelvida {

// An immutable string that the slots holding the same text share: a slot
// keeps one pointer instead of a string of its own, so a week of 45 slots
// stays small however long the export's ids are. Reads like a const
// std::string; the empty text holds nothing. The copies of one text count
// each other without atomic operations: a text is never shared between
// threads (the program has one).
class SharedText {
 public:
  SharedText() noexcept = default;
  // Implicit, so that a slot is written from any string.
  SharedText(std::string_view text)
      : text_(text.empty() ? nullptr : new Counted{1, std::string(text)}) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}

  SharedText(const SharedText& other) noexcept : text_(other.text_) {
    if (text_ != nullptr) ++text_->copies;
  }
  SharedText(SharedText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  SharedText& operator=(const SharedText& other) noexcept {
    SharedText copy(other);
    std::swap(text_, copy.text_);
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~SharedText() {
    if (text_ != nullptr && --text_->copies == 0) delete text_;
  }

  const std::string& str() const noexcept { return text_ ? text_->text : empty_text(); }
  operator const std::string&() const noexcept { return str(); }
  operator std::string_view() const noexcept { return str(); }
  bool empty() const noexcept { return text_ == nullptr; }
  std::size_t size() const noexcept { return str().size(); }
  const char* c_str() const noexcept { return str().c_str(); }
  const char* data() const noexcept { return str().data(); }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept {
    return a.str() == b;
  }
  friend bool operator==(const SharedText& a, const std::string& b) noexcept {
    return a.str() == b;
  }
  friend bool operator==(const SharedText& a, const char* b) noexcept {
    return a.str() == b;
  }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& text) {
    return out << text.str();
  }

 private:
  struct Counted {
    std::size_t copies;  // the SharedTexts that hold it
    const std::string text;
  };
  static const std::string& empty_text() noexcept {
    static const std::string empty;
    return empty;
  }
  Counted* text_ = nullptr;  // null for the empty text
};

}  // namespace pelvida

#endif  // PELVIDA_SHARED_TEXT_H_
