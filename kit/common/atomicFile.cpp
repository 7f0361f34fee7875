// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/atomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The folder a path names its file in: "a/b" -> "a", "/b" -> "/", "b" -> ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

AtomicFile::~AtomicFile() { Abandon(); }

bool AtomicFile::Fail(const char* what, const std::string& path, int code) {
  error_ = std::string(what) + " " + path + ": " + std::strerror(code);  // path may be temporary_
  Abandon();
  errno_ = code;
  errno = code;
  return false;
}

void AtomicFile::Abandon() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

bool AtomicFile::Open(const std::string& path, unsigned newFileMode) {
  Abandon();
  error_.clear();
  errno_ = 0;
  path_ = path;
  const std::string temporary = path + ".tmp";
  struct stat old;
  const bool replacing = stat(path.c_str(), &old) == 0;
  const mode_t mode = replacing ? (old.st_mode & 0777) : static_cast<mode_t>(newFileMode & 0777);
  // A leftover of an interrupted write goes first, so that the new file gets
  // the bits asked for. Only a file this call made is ever removed: a folder or
  // anything else standing on the temporary name makes the open fail instead.
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return Fail("cannot create", temporary, errno);
  temporary_ = temporary;
  // The umask may have taken bits the old file had; they are put back (best
  // effort: a file system without permission bits refuses and that is fine).
  if (replacing) (void)fchmod(fd, mode);
  file_ = fdopen(fd, "wb");
  if (!file_) {
    const int code = errno;
    close(fd);
    return Fail("cannot open", temporary, code);
  }
  return true;
}

bool AtomicFile::Write(const void* data, size_t size) {
  if (!file_) {
    if (error_.empty()) return Fail("cannot write", path_ + ".tmp", EBADF);
    return false;  // an earlier step failed and said why
  }
  if (size == 0) return true;
  if (std::fwrite(data, 1, size, file_) != size) return Fail("cannot write", temporary_, errno ? errno : EIO);
  return true;
}

bool AtomicFile::Commit() {
  if (!file_) {
    if (error_.empty()) return Fail("cannot write", path_ + ".tmp", EBADF);
    return false;
  }
  errno = 0;
  if (std::ferror(file_)) return Fail("cannot write", temporary_, EIO);
  if (std::fflush(file_) != 0) return Fail("cannot write", temporary_, errno);
  // The bytes reach the disk before the name does: otherwise a power cut soon
  // after the rename can leave an empty file under the real name.
  if (fsync(fileno(file_)) != 0) return Fail("cannot sync", temporary_, errno);
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) return Fail("cannot close", temporary_, errno);
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return Fail("cannot rename over", path_, errno);
  temporary_.clear();
  // The rename is an entry in the folder, made lasting by syncing the folder.
  // File systems that cannot sync a folder (EINVAL) keep it as well as they can.
  const std::string folder = FolderOf(path_);
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail("cannot open the folder", folder, errno);
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  const int code = errno;
  close(fd);
  if (!synced) return Fail("cannot sync the folder", folder, code);
  return true;
}

bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error,
                         unsigned newFileMode) {
  AtomicFile file;
  if (file.Open(path, newFileMode) && file.Write(data, size) && file.Commit()) return true;
  if (error) *error = file.Error();
  errno = file.Errno();
  return false;
}
