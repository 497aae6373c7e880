/*
 * Converts between UTF-8 and the UTF-16 of the Windows API, and words system error codes. Each
 * conversion calls the system twice, first without a buffer to learn the length, then to fill a
 * string of that size.
 */
#include "platform/wide.h"

#include <windows.h>

namespace pelvida::wide {
namespace {

// Empty text returns first with `ok` true, because MultiByteToWideChar fails on a length of zero
// just as it does on refused bytes.
std::wstring convert_from_utf8(std::string_view utf8, DWORD flags, bool& ok) {
  ok = true;
  if (utf8.empty()) return {};
  int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()),
                                   nullptr, 0);
  if (length <= 0) {
    ok = false;
    return {};
  }
  // The source length is passed explicitly, so no closing zero is counted: "ő", two bytes, gives a
  // length of 1.
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      length);
  return wide;
}

}  // namespace

std::optional<std::wstring> from_utf8(std::string_view utf8) {
  bool ok = false;
  std::wstring wide = convert_from_utf8(utf8, MB_ERR_INVALID_CHARS, ok);
  if (!ok) return std::nullopt;
  return wide;
}

std::wstring from_utf8_replacing(std::string_view utf8) {
  bool ok = false;
  return convert_from_utf8(utf8, 0, ok);
}

std::string to_utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                   nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), utf8.data(),
                      length, nullptr, nullptr);
  return utf8;
}

std::string system_message(unsigned long error) {
  wchar_t* text = nullptr;
  // The system allocates the buffer and stores its address through the cast pointer; inserts such
  // as %1 stay as written, since no arguments are passed.
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring_view message(text != nullptr ? text : L"", text != nullptr ? length : 0);
  // Without the line end and full stop the system puts after its sentence.
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                              message.back() == L' ' || message.back() == L'.'))
    message.remove_suffix(1);
  // `message` points into `text`, so it is converted before LocalFree releases that buffer.
  std::string utf8 = to_utf8(message);
  if (text != nullptr) LocalFree(text);
  if (utf8.empty()) utf8 = "hibakód " + std::to_string(error);
  return utf8;
}

}  // namespace pelvida::wide
