// SPDX-License-Identifier: GPL-3.0-or-later
// File paths beside the executable or in the user's folders, and web links
// handed to the desktop's opener without a shell.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "common/paths.h"
#include "kit.h"
#include "scratchFolder.h"

namespace {

// Checks where the game reads and writes its files, and what it passes to the desktop's opener.
// The path tests set an executable folder and an environment first, then compare the strings that
// MakeFilePath and MakeUserFilePath return. Folder and environment belong to the whole process, so
// the fixtures either put them back or work in a forked child. The opener tests put their own
// xdg-open first on PATH and read back what it logged.
TEST(FilePaths, WindowsStyleNamesResolveInTheExecutableFolder) {
  SetExecutableFolder("/opt/glyphor/");
  const struct {
    const char* name;
    const char* path;
  } cases[] = {
      {"content\\data\\config.ini", "/opt/glyphor/content/data/config.ini"},
      {"\\content\\graphics\\Load.png", "/opt/glyphor/content/graphics/Load.png"},
      {"/content/sound/Logo.ogg", "/opt/glyphor/content/sound/Logo.ogg"},
      {"errorLog.txt", "/opt/glyphor/errorLog.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeFilePath(c.name), c.path) << c.name;
}

// Replaces whatever folder an earlier test set with the real one. The check depends on the test
// program being called kit_tests.
TEST(FilePaths, ExecutableFolderHoldsTheRunningProgram) {
  InitExecutableFolder();
  EXPECT_EQ(access(MakeFilePath("kit_tests").c_str(), X_OK), 0) << ExecutableFolder();
}

// The executable's folder and the installed content's inside a prefix, for
// the install folders this build was configured with: "bin" and
// "share/glyphor" by default, "games" and "share/games/glyphor" in Debian's
// layout for games. The executable sits as deep as it takes to keep the
// content inside the prefix.
struct InstalledLayout {
  // Both members are initialised before this body runs, so the search starts from "bin". A
  // relative path of ../share/glyphor gives bin/../share/glyphor, which normalises to
  // share/glyphor and ends the loop. With ../../share/x the first try gives ../share/x, outside
  // the prefix, so bin becomes up/bin and the second try gives share/x.
  InstalledLayout() {
    for (;;) {
      content = std::filesystem::path(bin + "/" + kContentFromExecutable).lexically_normal().string();
      if (content.compare(0, 2, "..") != 0) break;
      bin = "up/" + bin;
    }
  }
  std::string bin = "bin";
  std::string content;
};

// An installed game: <prefix>/bin/glyphor with its content in
// <prefix>/share/glyphor, and a home folder of its own; the environment is
// put back afterwards.
class InstalledPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      // The flag tells an unset variable from one set to an empty string, so that TearDown can
      // restore either state. Entries are pushed in the order of kVariables, and TearDown relies
      // on the matching index.
      saved_.push_back(value ? std::make_pair(true, std::string(value))
                             : std::make_pair(false, std::string()));
      // Cleared for every name before HOME is set again below; an XDG folder inherited from the
      // developer's session would otherwise redirect the paths under test.
      unsetenv(name);
    }
    prefix_.Write(layout_.bin + "/glyphor", "");
    prefix_.Write(layout_.content + "/data/config.ini", "[sound]\nfx=100\n");
    home_ = prefix_.path + "/home";
    // Only the home folder itself is made. The folders below it must be missing, so that the
    // first-start test can check the modes they are created with.
    mkdir(home_.c_str(), 0700);
    setenv("HOME", home_.c_str(), 1);
    SetExecutableFolder(prefix_.path + "/" + layout_.bin);
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i].first)
        setenv(kVariables[i], saved_[i].second.c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
    // Later tests in this process must not go on resolving names inside this test's prefix.
    SetExecutableFolder(".");
  }
  // Gives -1 for a missing path, which equals no mode, so one comparison checks both existence and
  // permissions. The mask keeps the set-id and sticky bits, so a folder with one of those does not
  // pass as 0700.
  static int ModeOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
  }

  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"};
  std::vector<std::pair<bool, std::string>> saved_;
  const InstalledLayout layout_;
  ScratchFolder prefix_;
  std::string home_;
};

TEST_F(InstalledPathsTest, ContentComesFromShareAndWritesGoToTheUsersFolders) {
  const std::string content = prefix_.path + "/" + layout_.content;
  EXPECT_EQ(MakeFilePath("\\content\\graphics\\Load.png"), content + "/graphics/Load.png");
  EXPECT_EQ(MakeFilePath("content\\data\\dictionary.bin"), content + "/data/dictionary.bin");

  // First start: the shipped settings are copied; nothing else is made up.
  const std::string config = MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini");
  // The content\data part of the name is dropped: outside a build folder the file sits directly in
  // the game's own folder.
  EXPECT_EQ(config, home_ + "/.config/glyphor/config.ini");
  // Asking for the path is what makes the copy; the test itself has written nothing under home.
  EXPECT_EQ(prefix_.Read("home/.config/glyphor/config.ini"), "[sound]\nfx=100\n");
  EXPECT_EQ(MakeUserFilePath(UserFolder::Data, "content\\data\\save.dat"),
            home_ + "/.local/share/glyphor/save.dat");
  EXPECT_EQ(MakeUserFilePath(UserFolder::State, "errorLog.txt"),
            home_ + "/.local/state/glyphor/errorLog.txt");
  // Unlike the settings, these two have no shipped version to copy, so asking for their paths must
  // leave no empty file behind.
  EXPECT_NE(access((home_ + "/.local/share/glyphor/save.dat").c_str(), F_OK), 0);
  EXPECT_NE(access((home_ + "/.local/state/glyphor/errorLog.txt").c_str(), F_OK), 0);
  // The base folders the game had to make are the user's alone.
  EXPECT_EQ(ModeOf(home_ + "/.config"), 0700);
  EXPECT_EQ(ModeOf(home_ + "/.local"), 0700);
  EXPECT_EQ(ModeOf(home_ + "/.local/state"), 0700);

  // Later starts keep the player's own settings.
  prefix_.Write("home/.config/glyphor/config.ini", "[sound]\nfx=40\n");
  // Called for its side effect alone: a second request must not copy the shipped fx=100 over the
  // player's fx=40.
  MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini");
  EXPECT_EQ(prefix_.Read("home/.config/glyphor/config.ini"), "[sound]\nfx=40\n");
}

TEST_F(InstalledPathsTest, OnlyPlainAbsoluteFoldersFromTheEnvironmentAreUsed) {
  const std::string chosen = prefix_.path + "/chosen";
  // An accepted value gets "/glyphor" appended with nothing tidied, hence the doubled slashes in
  // the second row. The rest are refused for being relative, being empty, having a .. or .
  // component, or containing a line break, and fall back to .config under HOME.
  const struct {
    std::string value;
    std::string folder;
  } cases[] = {
      {chosen, chosen + "/glyphor"},
      {chosen + "//deeper/", chosen + "//deeper//glyphor"},
      {"relative/config", home_ + "/.config/glyphor"},
      {"", home_ + "/.config/glyphor"},
      {chosen + "/../../etc", home_ + "/.config/glyphor"},
      {chosen + "/./x", home_ + "/.config/glyphor"},
      {chosen + "/a\nb", home_ + "/.config/glyphor"},
  };
  for (const auto& c : cases) {
    // The rows share one process, so they pass only if the variable is read afresh on each call.
    setenv("XDG_CONFIG_HOME", c.value.c_str(), 1);
    EXPECT_EQ(MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini"), c.folder + "/config.ini")
        << c.value;
  }
}

TEST_F(InstalledPathsTest, ABuildFolderKeepsItsFilesBesideTheExecutable) {
  // A content folder beside the executable wins over an installed one.
  const std::string bin = prefix_.path + "/" + layout_.bin;
  // The installed content from SetUp is still there, so both layouts are present and the test
  // really checks which one is preferred. The folder is set again afterwards, so that a choice
  // made before this file existed cannot stand.
  prefix_.Write(layout_.bin + "/content/data/config.ini", "");
  SetExecutableFolder(bin);
  EXPECT_EQ(MakeFilePath("content\\graphics\\Load.png"), bin + "/content/graphics/Load.png");
  EXPECT_EQ(MakeUserFilePath(UserFolder::Config, "content\\data\\config.ini"),
            bin + "/content/data/config.ini");
  EXPECT_EQ(MakeUserFilePath(UserFolder::State, "errorLog.txt"), bin + "/errorLog.txt");
  EXPECT_NE(access((home_ + "/.config").c_str(), F_OK), 0) << "a build-folder run made user folders";
}

// Where the files the game writes go, layout by layout. Each row starts in a
// child process of its own (its own environment; the paths code settles the
// place once per process and says why once), which asks for every file twice,
// writes the settings through the path it got and reports the paths. A
// read-only folder is one without write permission: run as root, the child
// first becomes an ordinary user that owns the scratch folder, so that the
// permission holds for it too.
class WriteFolderTest : public ::testing::Test {
 protected:
  enum class Layout { Build, Installed };
  // Beside means content/data for the data files and the executable's own folder for the log.
  // UsersFolders means the hidden folders under home, and RunFolder a single glyphor- folder under
  // XDG_RUNTIME_DIR.
  enum class Place { Beside, UsersFolders, RunFolder };
  struct Row {
    const char* name;
    Layout layout;
    bool readOnly;
    // Decides whether the child has HOME set. The folder itself exists in every row.
    bool home;
    Place expected;
  };
  struct Outcome {
    std::vector<std::string> paths;  // config, save, scores, log (the second round)
    bool stable = true;              // the second round gave the first round's paths
    std::string standardError;
    // Stays -1 when the fork fails or the child dies from a signal. The child's own codes name the
    // step that failed: 3 for redirecting standard error, 4 for giving up root, 5 for writing the
    // settings or the report.
    int exitCode = -1;
  };
  // Serves as both user and group. It must not be root's 0, since root may write to a folder
  // whatever its permission bits say.
  static constexpr uid_t kUser = 65534;
  static constexpr const char* kNames[] = {"content\\data\\config.ini", "content\\data\\save.dat",
                                           "content\\data\\scores.txt", "errorLog.txt"};

  std::string Bin(const Row& row) const {
    return scratch_.path + "/prefix/" + (row.layout == Layout::Build ? std::string("bin") : layout_.bin);
  }
  std::string Content(const Row& row) const {
    return row.layout == Layout::Build ? Bin(row) + "/content" : scratch_.path + "/prefix/" + layout_.content;
  }

  void SetUpRow(const Row& row) {
    const std::string prefix = row.layout == Layout::Build ? "prefix/bin/" : "prefix/" + layout_.bin + "/";
    scratch_.Write(prefix + "glyphor", "");
    const std::string content = row.layout == Layout::Build ? "prefix/bin/content"
                                                            : "prefix/" + layout_.content;
    scratch_.Write(content + "/data/config.ini", "[sound]\nfx=100\n");
    // The .keep files are there only to bring the two folders into being.
    scratch_.Write("home/.keep", "");
    scratch_.Write("run/.keep", "");
    // The XDG rules want the runtime folder to be accessible to its owner alone.
    chmod((scratch_.path + "/run").c_str(), 0700);
    namespace fs = std::filesystem;
    if (geteuid() == 0) {
      for (const auto& entry : fs::recursive_directory_iterator(scratch_.path))
        ASSERT_EQ(lchown(entry.path().c_str(), kUser, kUser), 0) << entry.path();
      // The iterator above does not yield the folder it starts from. The child needs to own that
      // one too, because it creates paths.txt there after giving up root.
      ASSERT_EQ(lchown(scratch_.path.c_str(), kUser, kUser), 0);
    }
    if (row.readOnly) {
      for (const auto& entry : fs::recursive_directory_iterator(scratch_.path + "/prefix")) {
        // Creating, renaming or deleting a file takes write permission on its folder, so the files
        // can keep their modes. Read and search stay on, so the content can still be found.
        if (entry.is_directory()) chmod(entry.path().c_str(), 0555);
      }
    }
  }

  // The prefix's files, sizes and times, to show that nothing there changed.
  std::string Snapshot() const {
    std::string listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_.path + "/prefix")) {
      struct stat info;
      if (lstat(entry.path().c_str(), &info) != 0) continue;
      // The nanoseconds reveal a rewrite that keeps the size. Folders are listed as well, and a
      // folder's time changes even if a file was created in it and removed again.
      listing += entry.path().string() + " " + std::to_string(info.st_size) + " " +
                 std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec) + "\n";
    }
    return listing;
  }

  // The child answers through two files in the scratch folder: paths.txt holds four paths and a
  // verdict line, stderr.txt whatever it printed. The parent waits for it to end before reading
  // either. The child leaves through _exit on every branch, so it never returns into the test
  // framework or runs the fixture's clean-up.
  Outcome Resolve(const Row& row) {
    const std::string report = scratch_.path + "/paths.txt", errors = scratch_.path + "/stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
      const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0 || dup2(fd, 2) < 0) _exit(3);
      // The order matters: once setuid has given up root, the process may no longer change its
      // groups.
      if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kUser) != 0 || setuid(kUser) != 0))
        _exit(4);
      for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "TMPDIR"})
        unsetenv(name);
      if (row.home) setenv("HOME", (scratch_.path + "/home").c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (scratch_.path + "/run").c_str(), 1);
      SetExecutableFolder(Bin(row));
      // Matched by index with kNames. The scores are asked for as Config, which is why they are
      // expected beside config.ini and not beside save.dat.
      const UserFolder kinds[] = {UserFolder::Config, UserFolder::Data, UserFolder::Config,
                                  UserFolder::State};
      std::string first, second;
      for (int i = 0; i < 4; ++i) first += MakeUserFilePath(kinds[i], kNames[i]) + "\n";
      for (int i = 0; i < 4; ++i) second += MakeUserFilePath(kinds[i], kNames[i]) + "\n";
      const std::string settings = "[sound]\nfx=40\n";
      // The first line of the second round is the settings path. Writing through it shows that the
      // place returned can really be written to, and the test then looks for fx=40 there.
      const std::string config = second.substr(0, second.find('\n'));
      const bool written = WriteFileAtomically(config, settings.data(), settings.size());
      const std::string text = second + (first == second ? "stable" : "unstable") + "\n";
      _exit(written && WriteFileAtomically(report, text.data(), text.size()) ? 0 : 5);
    }
    Outcome outcome;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return outcome;
    outcome.exitCode = WEXITSTATUS(status);
    std::istringstream lines(scratch_.Read("paths.txt"));
    for (std::string line; std::getline(lines, line);) outcome.paths.push_back(line);
    // The last line is the verdict and is removed, leaving the four paths. An empty report counts
    // as unstable.
    outcome.stable = !outcome.paths.empty() && outcome.paths.back() == "stable";
    if (!outcome.paths.empty()) outcome.paths.pop_back();
    outcome.standardError = scratch_.Read("stderr.txt");
    return outcome;
  }

  void TearDown() override {
    // Writable again, so that the scratch folder can go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch_.path)) {
      if (entry.is_directory()) chmod(entry.path().c_str(), 0755);
    }
  }

  const InstalledLayout layout_;
  ScratchFolder scratch_;
};

TEST_F(WriteFolderTest, FilesGoBesideAWritableBuildFolderAndElsewhereNeverUnderThePrefix) {
  const Row rows[] = {
      {"writable build folder", Layout::Build, false, true, Place::Beside},
      {"writable build folder, no home", Layout::Build, false, false, Place::Beside},
      {"read-only build folder", Layout::Build, true, true, Place::UsersFolders},
      {"read-only build folder, no home", Layout::Build, true, false, Place::RunFolder},
      {"installed in a prefix the user owns", Layout::Installed, false, true, Place::UsersFolders},
      {"installed read-only", Layout::Installed, true, true, Place::UsersFolders},
      {"installed, no home", Layout::Installed, true, false, Place::RunFolder},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // All rows share one fixture, so each starts by clearing up after the one before. Permissions
    // come first, because remove_all cannot empty the folders a read-only row left at 0555.
    TearDown();
    std::filesystem::remove_all(scratch_.path);
    std::filesystem::create_directories(scratch_.path);
    SetUpRow(row);
    // Taken after the row is set up and before the child runs, so that any difference is the
    // child's doing.
    const std::string before = Snapshot();
    const Outcome got = Resolve(row);
    ASSERT_EQ(got.exitCode, 0) << got.standardError;
    // Also guards got.paths[0] in the run-folder case below.
    ASSERT_EQ(got.paths.size(), 4u);
    EXPECT_TRUE(got.stable) << "the second round named other files";
    const std::string home = scratch_.path + "/home";
    std::vector<std::string> expected;
    switch (row.expected) {
      case Place::Beside:
        expected = {Content(row) + "/data/config.ini", Content(row) + "/data/save.dat",
                    Content(row) + "/data/scores.txt", Bin(row) + "/errorLog.txt"};
        EXPECT_EQ(scratch_.Read("prefix/bin/content/data/config.ini"), "[sound]\nfx=40\n");
        EXPECT_FALSE(std::filesystem::exists(home + "/.config")) << "a build-folder run made user folders";
        break;
      case Place::UsersFolders:
        expected = {home + "/.config/glyphor/config.ini", home + "/.local/share/glyphor/save.dat",
                    home + "/.config/glyphor/scores.txt", home + "/.local/state/glyphor/errorLog.txt"};
        EXPECT_EQ(scratch_.Read("home/.config/glyphor/config.ini"), "[sound]\nfx=40\n");
        break;
      case Place::RunFolder: {
        // One private folder of the run's, under the runtime folder, for all four.
        const std::string folder = got.paths[0].substr(0, got.paths[0].rfind('/'));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the folder begins with that prefix. The rest of its name is not known beforehand, so the
        // expected paths are built from the folder the child reported.
        EXPECT_EQ(folder.rfind(scratch_.path + "/run/glyphor-", 0), 0u) << folder;
        expected = {folder + "/config.ini", folder + "/save.dat", folder + "/scores.txt",
                    folder + "/errorLog.txt"};
        // The child made eight requests, yet the notice must appear once, as a single line.
        EXPECT_EQ(std::count(got.standardError.begin(), got.standardError.end(), '\n'), 1)
            << got.standardError;
        EXPECT_NE(got.standardError.find("not kept after this run"), std::string::npos) << got.standardError;
        break;
      }
    }
    EXPECT_EQ(got.paths, expected);
    if (row.expected != Place::RunFolder) {
      EXPECT_EQ(got.standardError, "");
    }
    // Left out for a writable build folder, where the child's settings are meant to land under the
    // prefix.
    if (row.expected != Place::Beside) {
      EXPECT_EQ(Snapshot(), before) << "something under the prefix changed";
    }
  }
}

// A stand-in opener on PATH writes each argument it gets to a log.
class OpenDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/glyphor-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    log_ = folder_ + "/opened.log";
    std::ofstream script(folder_ + "/xdg-open");
    // Each argument gets a line of its own, so an address split into two would show as two lines.
    // The lines collect in a .tmp file that is renamed at the end, so the log appears complete or
    // not at all.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << log_ << ".tmp'; done\n"
           << "mv '" << log_ << ".tmp' '" << log_ << "'\n";
    script.close();
    chmod((folder_ + "/xdg-open").c_str(), 0755);
    // Copied into a string before setenv, which may invalidate the pointer getenv returned.
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Put in front, so this xdg-open is found before a real one, while the script can still find
    // mv.
    setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  // The opener may finish after OpenDocument returns, so this polls up to 100 times, 50 ms apart,
  // about five seconds in all. An empty result means the log never appeared.
  std::string WaitForLog() {
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(log_);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "";
  }
  std::string folder_, log_, oldPath_;
};

TEST_F(OpenDocumentTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
  // Beside other schemes and a plain path, the list has web addresses with no host, with a space
  // or a line break, and one with a leading dash that an opener could take for an option.
  const char* refused[] = {"",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "ftp://example.com/",
                           "http://",
                           "https:///etc/passwd",
                           "http://example.com/a b",
                           "http://example.com/\n--help",
                           "-https://example.com/",
                           "/usr/bin/xterm"};
  for (const char* url : refused) EXPECT_FALSE(OpenDocument(url)) << url;

  // Shell syntax stays inert: the opener gets the address exactly as given.
  const std::string url = "https://example.com/a;b?q=$(id)&r=`id`|x";
  EXPECT_TRUE(OpenDocument(url));
  // The refused addresses were tried first, so one that had reached the opener would show up here
  // as different text.
  EXPECT_EQ(WaitForLog(), url + "\n") << "only the accepted address may have been opened";
}

}  // namespace
