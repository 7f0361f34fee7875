// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy per user: a lock file held with flock marks the running
// copy, and a local socket beside it lets a second copy ask it to come to the
// front. The lock goes with the process, so a crashed copy never blocks the
// next start.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "os/services.h"

namespace {

std::atomic<bool> raiseRequested{false};

// $XDG_RUNTIME_DIR is private to the user; /tmp needs a folder of our own.
std::string RuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat info;
  if (runtime && runtime[0] == '/' && stat(runtime, &info) == 0 && S_ISDIR(info.st_mode)) return runtime;
  std::string folder = "/tmp/glyphor-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return "";
  return folder;
}

std::string SafeName(const std::string& name) {
  std::string safe;
  for (char c : name) safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') ? c : '_';
  return safe.empty() ? "instance" : safe;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

void AskRunningCopyToRaise(const std::string& socketPath) {
  sockaddr_un address;
  if (!FillAddress(socketPath, address)) return;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // The running copy may close its end first; that must not kill this one.
    const char byte = 'R';
    (void)!send(fd, &byte, 1, MSG_NOSIGNAL);
  }
  close(fd);
}

}  // namespace

bool TakeRaiseRequest() { return raiseRequested.exchange(false); }

struct SingleInstance::Impl {
  int lockFd = -1;
  int listenFd = -1;
  int wakePipe[2] = {-1, -1};
  std::string socketPath;
  std::thread listener;

  ~Impl() {
    if (listener.joinable()) {
      const char byte = 0;
      (void)!write(wakePipe[1], &byte, 1);
      listener.join();
    }
    if (listenFd >= 0) {
      close(listenFd);
      unlink(socketPath.c_str());
    }
    for (int fd : wakePipe) {
      if (fd >= 0) close(fd);
    }
    if (lockFd >= 0) close(lockFd);  // closing drops the flock
  }

  // Every connection is a request from another copy; what it sends does not matter.
  void Listen() {
    pollfd fds[2] = {{listenFd, POLLIN, 0}, {wakePipe[0], POLLIN, 0}};
    for (;;) {
      if (poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents) return;
      if (!(fds[0].revents & POLLIN)) continue;
      const int client = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      raiseRequested = true;
      close(client);
    }
  }

  bool StartListening() {
    sockaddr_un address;
    if (!FillAddress(socketPath, address) || pipe2(wakePipe, O_CLOEXEC) != 0) return false;
    listenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd < 0) return false;
    unlink(socketPath.c_str());  // left behind by a copy that crashed; we hold the lock
    if (bind(listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listenFd, 4) != 0) {
      close(listenFd);
      listenFd = -1;
      return false;
    }
    listener = std::thread([this] { Listen(); });
    return true;
  }
};

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire(const std::string& name) {
  impl_.reset();
  const std::string folder = RuntimeFolder();
  if (folder.empty()) return true;  // cannot tell; never keep the game from starting
  auto impl = std::make_unique<Impl>();
  const std::string base = folder + "/" + SafeName(name);
  impl->socketPath = base + ".sock";
  impl->lockFd = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (impl->lockFd < 0) return true;
  if (flock(impl->lockFd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) return true;
    AskRunningCopyToRaise(impl->socketPath);
    return false;
  }
  if (!impl->StartListening())
    std::fprintf(stderr, "single instance: cannot listen on %s\n", impl->socketPath.c_str());
  impl_ = std::move(impl);
  return true;
}
