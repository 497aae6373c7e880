// For the POSIX tests: a check run as a user whom file permissions stop.
#ifndef PELVIDA_PLATFORM_AS_NOBODY_POSIX_H_
#define PELVIDA_PLATFORM_AS_NOBODY_POSIX_H_

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace pelvida::unprivileged {

// The exit status to report when the user nobody cannot be taken.
inline constexpr int kCannotDropPrivileges = 77;

// The status `check` returns (0 for a pass), run in a process of its own as
// the user nobody when the tests run as root, whom no permission stops;
// else run here as it is. kCannotDropPrivileges when that user cannot be
// taken. The folders the check reaches must let others in.
inline int status_of(const std::function<int()>& check) {
  if (::geteuid() != 0) return check();
  const pid_t child = ::fork();
  if (child < 0) return kCannotDropPrivileges;
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
      ::_exit(kCannotDropPrivileges);
    ::_exit(check());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

}  // namespace pelvida::unprivileged

#endif  // PELVIDA_PLATFORM_AS_NOBODY_POSIX_H_
