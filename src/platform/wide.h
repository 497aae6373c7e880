// Text for the Windows API, which takes and gives UTF-16, while the program
// speaks UTF-8. Used only by the Windows units (*_win.cc).
#ifndef PELVIDA_PLATFORM_WIDE_H_
#define PELVIDA_PLATFORM_WIDE_H_

#include <optional>
#include <string>
#include <string_view>

namespace pelvida::wide {

// `utf8` as UTF-16; nullopt when it is not valid UTF-8.
std::optional<std::wstring> from_utf8(std::string_view utf8);

// `utf8` as UTF-16, each invalid byte sequence turned into U+FFFD.
std::wstring from_utf8_replacing(std::string_view utf8);

// `utf16` as UTF-8, an unpaired surrogate turned into U+FFFD.
std::string to_utf8(std::wstring_view utf16);

// Windows' own words for the error code `error` (GetLastError()), in the
// user's language, without a closing full stop; the number when it has none.
std::string system_message(unsigned long error);

}  // namespace pelvida::wide

#endif  // PELVIDA_PLATFORM_WIDE_H_
