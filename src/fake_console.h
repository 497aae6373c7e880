// For the tests: a console that says it is a terminal of a given width.
#ifndef PELVIDA_FAKE_CONSOLE_H_
#define PELVIDA_FAKE_CONSOLE_H_

#include <cstddef>
#include <iosfwd>
#include <optional>

#include "platform/console.h"

namespace pelvida {

// A console over streams whose width() is `width` (nullopt: piped).
class SizedConsole : public console::Console {
 public:
  SizedConsole(std::istream& in, std::ostream& out, std::optional<std::size_t> width)
      : Console(in, out), width_(width) {}
  std::optional<std::size_t> width() const override { return width_; }

 private:
  std::optional<std::size_t> width_;
};

}  // namespace pelvida

#endif  // PELVIDA_FAKE_CONSOLE_H_
