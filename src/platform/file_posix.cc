// load_file() (xml.h) on POSIX systems.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/xml.h"

namespace pelvida::xml {
namespace {

[[noreturn]] void unreadable(const std::string& path, const std::string& what) {
  throw FileUnreadable{"Az \"" + path + "\" fájl nem olvasható: " + what + "."};
}

}  // namespace

std::string load_file(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT || error == ENOTDIR) throw FileMissing{path};
    if (error == EACCES || error == EPERM)
      unreadable(path, "nincs jogosultság az olvasásához");
    unreadable(path, std::string("nem nyitható meg (") + std::strerror(error) + ")");
  }
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
    unreadable(path, "a helyén egy mappa áll");

  std::string bytes;
  if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EISDIR) unreadable(path, "a helyén egy mappa áll");
      unreadable(path, std::string("olvasási hiba (") + std::strerror(errno) + ")");
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return bytes;
}

}  // namespace pelvida::xml
