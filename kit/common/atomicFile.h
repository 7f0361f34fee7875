// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file so that a crash or a power cut at any moment leaves either
// the whole old file or the whole new one, never an empty or a partial one.
// The game sees this through kit.h; the content tools include it directly and
// link kit_atomic_file, which needs nothing but the C and POSIX libraries.
//
// The new bytes go to "<path>.tmp" in the same folder (start-up removes a
// leftover save.dat.tmp or config.ini.tmp), which is flushed and fsynced, given
// the old file's permission bits when there is an old file, renamed over
// <path>, and then the folder is fsynced so that the rename itself is on disk.
// On any failure the temporary is removed and the old file is left as it was
// (only when the folder's fsync fails after the rename is the new file already
// in place, and false still says that it may not last). A link at <path> is
// replaced, not followed: a caller that wants the file behind it resolves it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The streaming form, for writers that produce their bytes piece by piece:
//   AtomicFile out;
//   if (!out.Open(path) || !out.Write(data, size) || !out.Commit()) Log(out.Error());
// Until Commit succeeds the old file is untouched; an AtomicFile dropped
// without a successful Commit removes its temporary.
class AtomicFile {
 public:
  AtomicFile() = default;
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates "<path>.tmp", replacing a leftover temporary file. newFileMode is
  // the permission bits of a file that does not exist yet (the umask applies);
  // an existing file's bits are kept.
  bool Open(const std::string& path, unsigned newFileMode = 0666);
  bool Write(const void* data, size_t size);
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }
  // The open temporary for encoders that write through stdio (libpng, libjpeg,
  // fwrite); a write error on it makes Commit fail. Null when not open.
  std::FILE* Stream() const { return file_; }
  // Flushes, fsyncs, renames over the target and fsyncs the folder.
  bool Commit();
  // Gives up: the temporary is removed, the target left alone.
  void Abandon();

  // Why the last step failed ("cannot create <path>.tmp: No space left on
  // device"), and its errno; empty and 0 while nothing failed.
  const std::string& Error() const { return error_; }
  int Errno() const { return errno_; }

 private:
  bool Fail(const char* what, const std::string& path, int code);

  std::string path_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  std::string error_;
  int errno_ = 0;
};

// Replaces (or creates) the file at path with exactly these bytes, as above.
// False on any failure, with the reason in *error when asked for and errno set.
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string* error = nullptr,
                         unsigned newFileMode = 0666);
inline bool WriteFileAtomically(const std::string& path, const std::string& bytes,
                                std::string* error = nullptr) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
inline bool WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes,
                                std::string* error = nullptr) {
  return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
