#include "platform/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace pelvida::file {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& what) {
  throw unreadable(path, what);
}

std::string system_error(const char* doing, int error) {
  return std::string(doing) + " (" + std::strerror(error) + ")";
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

  // Read piece by piece through a buffer that stays in the cache, into a
  // string that takes the size fstat gives without being filled first (a
  // file that grew meanwhile is read on to its end): each byte of the string
  // is written once.
  constexpr std::size_t kPiece = 256 * 1024;
  std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kPiece);
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  for (;;) {
    ssize_t n = ::read(fd, piece.get(), kPiece);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(path, system_error("olvasási hiba", errno));
    }
    if (n == 0) break;
    bytes.append(piece.get(), static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace pelvida::file
