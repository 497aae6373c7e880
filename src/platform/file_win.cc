// read_file() on Windows: the wide-character file API, so that a path in any
// script (an accented folder name, say) is opened as it is, whatever the ANSI
// code page.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/file.h"

namespace pelvida::file {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw unreadable(path, what);
}

// A path in UTF-8 as UTF-16; nullopt when it is empty or not UTF-8 (no
// such file can exist).
std::optional<std::wstring> widen(const std::string& utf8) {
  if (utf8.empty()) return std::nullopt;
  int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                   static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                      static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// The system's own words for `error`, in the user's language, as UTF-8.
std::string system_message(DWORD error) {
  wchar_t* text = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message;
  if (length > 0 && text != nullptr) {
    // Without the line end and full stop the system puts after it.
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
                          text[length - 1] == L' ' || text[length - 1] == L'.'))
      --length;
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr,
                                    0, nullptr, nullptr);
    if (bytes > 0) {
      message.resize(static_cast<std::size_t>(bytes));
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), message.data(),
                          bytes, nullptr, nullptr);
    }
  }
  if (text != nullptr) LocalFree(text);
  if (message.empty()) message = "hibakód " + std::to_string(error);
  return message;
}

bool is_folder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string read_file(const std::string& path) {
  std::optional<std::wstring> converted = widen(path);
  if (!converted) throw Missing{path};
  const std::wstring& wide = *converted;

  // Others may go on reading, writing or renaming the file meanwhile: the
  // timetabling program may still hold it open.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH)
      throw Missing{path};
    // Opening a folder as a file is refused as if access were denied.
    if (is_folder(wide)) fail(path, "a helyén egy mappa áll");
    if (error == ERROR_ACCESS_DENIED) fail(path, "nincs jogosultság az olvasásához");
    fail(path, "nem nyitható meg (" + system_message(error) + ")");
  }
  struct Closer {
    HANDLE file;
    ~Closer() { CloseHandle(file); }
  } closer{file};

  // Only a file on a disk: a pipe or a device (CON, NUL, COM1) would be
  // waited on or read for ever.
  if (GetFileType(file) != FILE_TYPE_DISK)
    fail(path, "nem közönséges fájl, hanem eszköz, csővezeték vagy más különleges fájl");

  std::string bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  char chunk[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr))
      fail(path, "olvasási hiba (" + system_message(GetLastError()) + ")");
    if (got == 0) break;
    bytes.append(chunk, got);
  }
  return bytes;
}

}  // namespace pelvida::file
