// read_file() on Windows: the wide-character file API, so that a path in any
// script (an accented folder name, say) is opened as it is, whatever the ANSI
// code page.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/file.h"
#include "platform/wide.h"

namespace pelvida::file {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw unreadable(path, what);
}

std::string system_error(const char* doing, DWORD error) {
  return std::string(doing) + " (" + wide::system_message(error) + ")";
}

bool is_folder(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Why writing `path` (`wide_path`) failed with the system's `error`.
WriteFailure write_failure(const std::string& path, const std::wstring& wide_path, DWORD error,
                           std::string_view verb = "írható") {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      // Replacing a folder is refused as access denied too.
      if (is_folder(wide_path)) return unwritable(path, "a helyén egy mappa áll", verb);
      return unwritable(path, "nincs írási jogosultság", verb);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return unwritable(path, "más program tartja nyitva", verb);
    case ERROR_WRITE_PROTECT: return unwritable(path, "a lemez csak olvasható", verb);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return unwritable(path, "megtelt a lemez", verb);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return unwritable(path, "nincs meg a mappája", verb);
    default: return unwritable(path, system_error("írási hiba", error), verb);
  }
}

}  // namespace

std::string read_file(const std::string& path) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) throw Missing{path};
  // Others may go on reading, writing or renaming the file meanwhile: the
  // timetabling program may still hold it open.
  HANDLE file = CreateFileW(wide_path->c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
        error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
        error == ERROR_BAD_NET_NAME)
      throw Missing{path};
    // A folder cannot be opened as a file: Windows says access is denied.
    if (is_folder(*wide_path)) fail(path, "a helyén egy mappa áll");
    if (error == ERROR_ACCESS_DENIED) fail(path, "nincs jogosultság az olvasásához");
    fail(path, system_error("nem nyitható meg", error));
  }
  struct Closer {
    HANDLE file;
    ~Closer() { CloseHandle(file); }
  } closer{file};

  // A device (CON, NUL, COM1 ...) or a pipe has a name like a file's.
  if (GetFileType(file) != FILE_TYPE_DISK)
    fail(path, "nem közönséges fájl, hanem eszköz, csővezeték vagy más különleges fájl");
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info))
    fail(path, system_error("nem olvasható", GetLastError()));
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) fail(path, "a helyén egy mappa áll");

  // The size is read straight into place; a file that grew meanwhile is
  // read on to its end.
  std::string bytes(static_cast<std::size_t>(
                        (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) |
                        info.nFileSizeLow),
                    '\0');
  std::size_t got = 0;
  char more[65536];
  for (;;) {
    const bool in_place = got < bytes.size();
    char* into = in_place ? bytes.data() + got : more;
    std::size_t room = in_place ? bytes.size() - got : sizeof more;
    DWORD n = 0;
    DWORD ask = room < (1u << 30) ? static_cast<DWORD>(room) : (1u << 30);
    if (!ReadFile(file, into, ask, &n, nullptr))
      fail(path, system_error("olvasási hiba", GetLastError()));
    if (n == 0) break;
    if (in_place) {
      got += n;
    } else {
      bytes.append(more, n);
      got = bytes.size();
    }
  }
  bytes.resize(got);
  return bytes;
}

std::optional<WriteFailure> write_file(const std::string& path, std::string_view bytes) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) return unwritable(path, "érvénytelen név");
  // The new file beside the old one, so that the move is one step on one
  // disk; a name no other writer (another process, an earlier try) holds.
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = *wide_path + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(attempt);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error != ERROR_FILE_EXISTS || attempt >= 100)
        return write_failure(path, *wide_path, error);
    }
  }
  auto give_up = [&](DWORD error) {
    CloseHandle(file);
    DeleteFileW(temporary.c_str());
    return write_failure(path, *wide_path, error);
  };
  while (!bytes.empty()) {
    const DWORD ask = bytes.size() < (1u << 30) ? static_cast<DWORD>(bytes.size()) : (1u << 30);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), ask, &written, nullptr)) return give_up(GetLastError());
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(file)) return give_up(GetLastError());
  CloseHandle(file);
  if (!MoveFileExW(temporary.c_str(), wide_path->c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return write_failure(path, *wide_path, error);
  }
  return std::nullopt;
}

std::optional<WriteFailure> make_file(const std::string& path) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) return unwritable(path, "érvénytelen név");
  HANDLE file = CreateFileW(wide_path->c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_EXISTS) return std::nullopt;
    return write_failure(path, *wide_path, error);
  }
  CloseHandle(file);
  return std::nullopt;
}

std::optional<WriteFailure> remove_file(const std::string& path) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) return unwritable(path, "érvénytelen név");
  if (DeleteFileW(wide_path->c_str())) return std::nullopt;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
  return write_failure(path, *wide_path, error, "törölhető");
}

Kind kind_of(const std::string& path) {
  std::optional<std::wstring> wide_path = wide::from_utf8(path);
  if (!wide_path || wide_path->empty()) return Kind::kMissing;
  const DWORD attributes = GetFileAttributesW(wide_path->c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    switch (GetLastError()) {
      case ERROR_FILE_NOT_FOUND:
      case ERROR_PATH_NOT_FOUND:
      case ERROR_INVALID_NAME:
      case ERROR_BAD_NETPATH:
      case ERROR_BAD_NET_NAME: return Kind::kMissing;
      default: return Kind::kOther;
    }
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Kind::kFolder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return Kind::kOther;
  return Kind::kFile;
}

}  // namespace pelvida::file
