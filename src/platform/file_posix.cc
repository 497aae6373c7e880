#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/memory.h"

namespace pelvida::file {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw unreadable(path, what);
}

std::string system_error(const char* doing, int error) {
  return std::string(doing) + " (" + std::strerror(error) + ")";
}

// Why writing `path` failed with the system's `error`.
WriteFailure write_failure(const std::string& path, int error, std::string_view verb = "írható") {
  switch (error) {
    case EACCES:
    case EPERM: return unwritable(path, "nincs írási jogosultság", verb);
    case EROFS: return unwritable(path, "a lemez csak olvasható", verb);
    case ENOSPC:
    case EDQUOT: return unwritable(path, "megtelt a lemez", verb);
    case EISDIR: return unwritable(path, "a helyén egy mappa áll", verb);
    case ENOENT:
    case ENOTDIR: return unwritable(path, "nincs meg a mappája", verb);
    default: return unwritable(path, system_error("írási hiba", error), verb);
  }
}

// Asks that the folder holding `path` reach the disk with its new entry; a
// system that cannot do so for a folder keeps the entry all the same.
void sync_folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  int fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string read_file(const std::string& path) {
  // Non-blocking, so that a pipe in the file's place cannot make us wait.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) throw Missing{path};
    if (error == EACCES || error == EPERM) fail(path, "nincs jogosultság az olvasásához");
    fail(path, system_error("nem nyitható meg", error));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(path, system_error("nem olvasható", errno));
  if (S_ISDIR(info.st_mode)) fail(path, "a helyén egy mappa áll");
  if (!S_ISREG(info.st_mode))
    fail(path, "nem közönséges fájl, hanem eszköz, csővezeték vagy más különleges fájl");

  // The size fstat gives is read straight into place; a file that grew
  // meanwhile is read on to its end.
  std::string bytes;
  const auto size = static_cast<std::size_t>(info.st_size);
  bytes.reserve(size);
  memory::advise_huge_pages(bytes.data(), size);  // before the first write
  bytes.resize(size);
  std::size_t got = 0;
  char more[65536];
  for (;;) {
    const bool in_place = got < bytes.size();
    char* into = in_place ? bytes.data() + got : more;
    std::size_t room = in_place ? bytes.size() - got : sizeof more;
    ssize_t n = ::read(fd, into, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(path, system_error("olvasási hiba", errno));
    }
    if (n == 0) break;
    if (in_place) {
      got += static_cast<std::size_t>(n);
    } else {
      bytes.append(more, static_cast<std::size_t>(n));
      got = bytes.size();
    }
  }
  bytes.resize(got);
  return bytes;
}

std::optional<WriteFailure> write_file(const std::string& path, std::string_view bytes) {
  // The new file beside the old one, so that the rename is one step on one
  // disk; a name no other writer (another process, an earlier try) holds.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && (errno != EEXIST || attempt >= 100)) return write_failure(path, errno);
  }
  auto give_up = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return write_failure(path, error);
  };
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return give_up(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(fd) != 0) return give_up(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return write_failure(path, error);
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return write_failure(path, error);
  }
  sync_folder_of(path);
  return std::nullopt;
}

std::optional<WriteFailure> make_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return std::nullopt;
    return write_failure(path, errno);
  }
  ::close(fd);
  sync_folder_of(path);
  return std::nullopt;
}

std::optional<WriteFailure> remove_file(const std::string& path) {
  if (::unlink(path.c_str()) == 0) {
    sync_folder_of(path);
    return std::nullopt;
  }
  if (errno == ENOENT) return std::nullopt;
  // unlink() says EISDIR on Linux, EPERM elsewhere, for a folder.
  if (errno == EPERM && kind_of(path) == Kind::kFolder)
    return write_failure(path, EISDIR, "törölhető");
  return write_failure(path, errno, "törölhető");
}

Kind kind_of(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return errno == ENOENT || errno == ENOTDIR ? Kind::kMissing : Kind::kOther;
  if (S_ISREG(info.st_mode)) return Kind::kFile;
  if (S_ISDIR(info.st_mode)) return Kind::kFolder;
  return Kind::kOther;
}

}  // namespace pelvida::file
