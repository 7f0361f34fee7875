// SPDX-License-Identifier: GPL-3.0-or-later
// A temporary folder for tests that write files; removed when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Ties a uniquely named folder on disk to the object's lifetime, with file names given relative to
// it.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glyphor-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    path = mkdtemp(pattern.data());
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Symbolic links are removed, not followed, so linked content survives; the error code keeps a
    // failed removal from throwing.
    std::filesystem::remove_all(path, ignored);
  }
  // A copy would delete the same folder a second time.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  void Write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path file = std::filesystem::path(path) / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes as this statement ends, so the file can be read once Write
    // returns.
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path) / relative, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string path;
};
