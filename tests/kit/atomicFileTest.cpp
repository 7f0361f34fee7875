// SPDX-License-Identifier: GPL-3.0-or-later
// WriteFileAtomically and AtomicFile: what a replaced file looks like after a
// success and after each kind of failure, and that a writer killed at any
// moment (at random times, and at each of its system calls under strace)
// leaves the old file or the new one whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "atomicFileContent.h"
#include "kit.h"
#include "scratchFolder.h"

namespace {

namespace fs = std::filesystem;

int ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadAll(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return bytes;
  char buffer[1 << 16];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(n));
  close(fd);
  return bytes;
}

void WriteOld(const std::string& path, const std::string& bytes, int mode) {
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// The umask of the cases, put back afterwards.
class FixedUmask {
 public:
  explicit FixedUmask(mode_t mask) : old_(umask(mask)) {}
  ~FixedUmask() { umask(old_); }

 private:
  mode_t old_;
};

TEST(AtomicFile, ReplacesOrCreatesTheFileWholeAndKeepsItsPermissionBits) {
  FixedUmask mask(022);
  struct Case {
    const char* what;
    int oldMode;    // -1: no old file
    bool leftover;  // a temporary of an earlier, killed write lies beside it
    unsigned newFileMode;
    std::string bytes;
    int mode;  // expected afterwards
  };
  const Case cases[] = {
      {"a new file", -1, false, 0666, "new", 0644},
      {"a new file with the bits asked for", -1, false, 0600, "new", 0600},
      {"a new file over a killed write's leftover", -1, true, 0666, "new", 0644},
      {"a replaced file", 0644, false, 0666, "replaced", 0644},
      {"a private file stays private", 0600, false, 0666, "replaced", 0600},
      {"bits the umask would take are kept", 0664, false, 0600, "replaced", 0664},
      {"an executable stays one", 0755, false, 0666, "replaced", 0755},
      {"a replaced file over a killed write's leftover", 0640, true, 0666, "replaced", 0640},
      {"an empty file", 0644, false, 0666, "", 0644},
      {"a large file", 0644, false, 0666, GenerationContent(7, 1 << 20), 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    const std::string path = folder.path + "/save.dat";
    if (c.oldMode >= 0) WriteOld(path, "the old file, longer than the new one", c.oldMode);
    if (c.leftover) {
      folder.Write("save.dat.tmp", "half a file");
      chmod((path + ".tmp").c_str(), 0777);
    }
    std::string error = "untouched";
    ASSERT_TRUE(WriteFileAtomically(path, c.bytes.data(), c.bytes.size(), &error, c.newFileMode));
    EXPECT_EQ(error, "untouched") << "no error on success";
    EXPECT_EQ(folder.Read("save.dat"), c.bytes);
    EXPECT_EQ(ModeOf(path), c.mode);
    EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"save.dat"}) << "no temporary is left";
  }
}

// What a write attempt in a child process said: the child may drop its
// privileges or limit its file size without touching the test process.
struct Attempt {
  bool ok = false;
  int error = 0;
  std::string message;
};

Attempt WriteInChild(const std::string& path, const std::string& bytes,
                     const std::function<void()>& prepare) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {false, errno, "no pipe"};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    prepare();
    std::string message;
    const bool ok = WriteFileAtomically(path, bytes, &message);
    const int code = errno;
    const std::string report = std::string(ok ? "1 " : "0 ") + std::to_string(code) + " " + message;
    if (write(pipeEnds[1], report.data(), report.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string report;
  char buffer[512];
  ssize_t n;
  while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) report.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Attempt attempt;
  const size_t space = report.find(' ', 2);
  if (report.size() < 3 || space == std::string::npos) return {false, 0, "the child said nothing: " + report};
  attempt.ok = report[0] == '1';
  attempt.error = std::atoi(report.c_str() + 2);
  attempt.message = report.substr(space + 1);
  return attempt;
}

// As a user who may not write in a read-only folder: root may write anywhere,
// so as root the child becomes nobody.
void BecomeAnOrdinaryUser() {
  if (geteuid() != 0) return;
  if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
}

void LimitFileSize() {
  signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
  const rlimit limit{4096, 4096};
  setrlimit(RLIMIT_FSIZE, &limit);
}

TEST(AtomicFile, FailsCleanlyLeavingTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    std::function<void(const std::string& folder)> setUp;
    std::function<void()> inChild;
    std::string path;  // below the scratch folder
    int error;
    std::vector<std::string> after;  // the folder's entries afterwards
  };
  const auto nothing = [] {};
  const auto oldSave = [](const std::string& folder) { WriteOld(folder + "/save.dat", "old", 0644); };
  const Case cases[] = {
      {"a missing folder", oldSave, nothing, "missing/save.dat", ENOENT, {"save.dat"}},
      {"a read-only folder",
       [&](const std::string& folder) {
         oldSave(folder);
         ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
       },
       BecomeAnOrdinaryUser,
       "save.dat",
       EACCES,
       {"save.dat"}},
      {"the temporary's name taken by a folder",
       [&](const std::string& folder) {
         oldSave(folder);
         ASSERT_EQ(mkdir((folder + "/save.dat.tmp").c_str(), 0755), 0);
       },
       nothing,
       "save.dat",
       EEXIST,
       {"save.dat", "save.dat.tmp"}},
      {"a folder where the file should be",
       [&](const std::string& folder) {
         ASSERT_EQ(mkdir((folder + "/save.dat").c_str(), 0755), 0);
         WriteOld(folder + "/save.dat/inside", "old", 0644);
       },
       nothing,
       "save.dat",
       EISDIR,
       {"save.dat"}},
      {"a write that fails halfway (file size limit)",
       oldSave,
       LimitFileSize,
       "save.dat",
       EFBIG,
       {"save.dat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    // Reachable by the ordinary user of the read-only case.
    ASSERT_EQ(chmod(folder.path.c_str(), 0755), 0);
    c.setUp(folder.path);
    const std::string old = ReadAll(folder.path + "/save.dat");
    const std::string path = folder.path + "/" + c.path;
    const Attempt attempt = WriteInChild(path, GenerationContent(1, 64 << 10), c.inChild);
    chmod(folder.path.c_str(), 0755);
    EXPECT_FALSE(attempt.ok);
    EXPECT_EQ(attempt.error, c.error) << attempt.message;
    EXPECT_NE(attempt.message.find(c.path), std::string::npos)
        << "the reason names the file: " << attempt.message;
    EXPECT_EQ(ReadAll(folder.path + "/save.dat"), old) << "the old file is whole";
    EXPECT_EQ(Entries(folder.path), c.after);
  }
}

TEST(AtomicFile, StreamsPiecesAndRemovesAnUncommittedTemporary) {
  ScratchFolder folder;
  const std::string path = folder.path + "/scores.txt";
  WriteOld(path, "old", 0640);
  {
    AtomicFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(Exists(path + ".tmp"));
    ASSERT_TRUE(file.Write("half"));
    EXPECT_EQ(folder.Read("scores.txt"), "old") << "nothing changes before Commit";
  }
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"scores.txt"}) << "dropped: the temporary goes";
  EXPECT_EQ(folder.Read("scores.txt"), "old");

  AtomicFile file;
  ASSERT_TRUE(file.Open(path));
  file.Abandon();
  EXPECT_FALSE(Exists(path + ".tmp"));
  EXPECT_FALSE(file.Write("late"));
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(file.Error().empty());
  EXPECT_EQ(folder.Read("scores.txt"), "old");

  ASSERT_TRUE(file.Open(path)) << "an AtomicFile can be used again";
  EXPECT_TRUE(file.Error().empty());
  ASSERT_TRUE(file.Write("one, "));
  ASSERT_NE(file.Stream(), nullptr);
  std::fprintf(file.Stream(), "two, %d", 3);  // encoders write through stdio
  ASSERT_TRUE(file.Write(std::string(" and more")));
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(folder.Read("scores.txt"), "one, two, 3 and more");
  EXPECT_EQ(ModeOf(path), 0640);
  EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"scores.txt"});
}

// A child writes one generation after another as fast as it can, and is
// killed with SIGKILL at a random moment (a fixed seed, so every run kills at
// the same delays); after each kill the file must be one generation whole,
// never older than the last one seen. Every fourth round counts its delay
// from the child's first finished write, so kills after a rename happen even
// on a machine whose fork or disk is slower than the measured write says.
TEST(AtomicFileKill, SigkillAtRandomMomentsLeavesTheOldOrTheNewFileWhole) {
  constexpr size_t kSize = 256 << 10;
  constexpr int kRounds = 100;
  ScratchFolder folder;
  const std::string path = folder.path + "/save.dat";
  ASSERT_TRUE(WriteFileAtomically(path, GenerationContent(0, kSize)));

  // Delays up to about two writes long, whatever this disk's fsync costs.
  const auto begin = std::chrono::steady_clock::now();
  for (uint64_t g = 1; g <= 4; ++g) ASSERT_TRUE(WriteFileAtomically(path, GenerationContent(g, kSize)));
  const auto perWrite =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin) / 4;
  const long longest = std::max<long>(200, std::min<long>(2 * perWrite.count(), 30000));
  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> delay(0, longest);

  uint64_t last = 4;
  int interrupted = 0;  // kills that left a temporary: the write was under way
  int advanced = 0;     // rounds in which at least one write finished
  for (int round = 0; round < kRounds; ++round) {
    const uint64_t first = last + 1;
    int finished[2];
    ASSERT_EQ(pipe(finished), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(finished[0]);
      signal(SIGPIPE, SIG_IGN);  // most rounds nobody listens
      for (uint64_t g = first;; ++g) {
        if (!WriteFileAtomically(path, GenerationContent(g, kSize))) _exit(3);
        if (g == first) (void)!write(finished[1], "w", 1);
      }
    }
    close(finished[1]);
    char said = 0;
    if (round % 4 == 3) {
      ASSERT_EQ(read(finished[0], &said, 1), 1) << "the writer never finished a write";
    }
    close(finished[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer failed on its own";
    uint64_t now = 0;
    const std::string bytes = ReadAll(path);
    ASSERT_TRUE(WholeGeneration(bytes, kSize, now))
        << "round " << round << ": " << bytes.size() << " bytes, no whole generation";
    ASSERT_GE(now, last) << "round " << round << ": an older file came back";
    if (now > last) ++advanced;
    if (Exists(path + ".tmp")) ++interrupted;
    last = now;
  }
  std::printf("%d rounds, %ld us a write, kills up to %ld us: %d during a write, %d after a finished write\n",
              kRounds, long(perWrite.count()), longest, interrupted, advanced);
  EXPECT_GT(interrupted, 0) << "no kill landed during a write";
  EXPECT_GT(advanced, 0) << "no write finished before its kill";
}

// Under strace the writer is killed just before its n-th call of one system
// call, for every n up to the run in which it finishes: after each kill the
// file is the whole old one or the whole new one.
bool StraceWorks() {
  return std::system("strace -V >/dev/null 2>&1") == 0 &&
         std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

// Runs the writer under strace killing it at the n-th call of syscall; the
// wait status.
int RunKilledAt(const std::string& syscall, int n, const std::string& path, size_t size, size_t chunk) {
  const std::string inject = "inject=" + syscall + ":signal=KILL:when=" + std::to_string(n);
  const std::string sizeText = std::to_string(size);
  const std::string chunkText = std::to_string(chunk);
  // LeakSanitizer cannot stop the world of a traced process, and the GL
  // libraries the sanitized test run preloads would only add system calls.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = (asan && *asan ? std::string(asan) + ":" : std::string()) +
                                  "detect_leaks=0";
  const pid_t child = fork();
  if (child == 0) {
    setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    unsetenv("LD_PRELOAD");
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execlp("strace", "strace", "-f", "-o", "/dev/null", "-e", inject.c_str(), GLYPHOR_ATOMIC_FILE_WRITER,
           path.c_str(), "2", sizeText.c_str(), chunkText.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(AtomicFileKill, SigkillAtEachSystemCallLeavesTheOldOrTheNewFileWhole) {
  if (!StraceWorks()) GTEST_SKIP() << "strace is missing or cannot trace here";
  constexpr size_t kSize = 40 << 10;
  constexpr size_t kChunk = 8 << 10;  // five writes
  ScratchFolder folder;
  const std::string path = folder.path + "/config.ini";
  const std::string oldBytes = GenerationContent(1, kSize);
  const std::string newBytes = GenerationContent(2, kSize);
  // Every call the writer makes on its way: creating, writing, syncing,
  // closing and renaming the temporary, syncing the folder (names of other
  // architectures are skipped where strace does not know them).
  const char* syscalls[] = {"openat", "open",  "unlink", "unlinkat", "newfstatat",
                            "stat",   "statx", "fstat",  "fchmod",   "write",
                            "fsync",  "close", "rename", "renameat", "renameat2"};
  std::map<std::string, int> kills;
  for (const char* syscall : syscalls) {
    const std::string known = std::string("strace -o /dev/null -e trace=") + syscall +
                              " true >/dev/null 2>&1";
    if (std::system(known.c_str()) != 0) continue;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(syscall) + " #" + std::to_string(n));
      ASSERT_LT(n, 500) << "the writer never finished";
      ASSERT_TRUE(WriteFileAtomically(path, oldBytes));
      const int status = RunKilledAt(syscall, n, path, kSize, kChunk);
      const std::string bytes = ReadAll(path);
      ASSERT_TRUE(bytes == oldBytes || bytes == newBytes) << bytes.size() << " bytes, neither file whole";
      if (WIFEXITED(status)) {
        ASSERT_EQ(WEXITSTATUS(status), 0) << "strace or the writer failed";
        EXPECT_EQ(bytes, newBytes);
        EXPECT_EQ(Entries(folder.path), std::vector<std::string>{"config.ini"});
        break;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ++kills[syscall];
      unlink((path + ".tmp").c_str());  // what start-up does with a leftover
    }
  }
  for (const auto& k : kills) std::printf("killed at %d calls of %s\n", k.second, k.first.c_str());
  EXPECT_GE(kills["write"], 5) << "every write of the temporary was a kill point";
  EXPECT_GE(kills["fsync"], 2) << "both the file's and the folder's fsync were kill points";
  EXPECT_GE(kills["rename"] + kills["renameat"] + kills["renameat2"], 1);
}

}  // namespace
