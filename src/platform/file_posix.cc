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

}  // namespace pelvida::file
