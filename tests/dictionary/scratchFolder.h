// A fresh folder under /tmp that the kit's double uses as the executable's
// folder for the length of a test; removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fake/kitFake.h"

class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/glyphor-dict-XXXXXX";
    path_ = mkdtemp(name) ? name : "/tmp";
    fakekit::SetExecutableFolder(path_);
  }
  ~ScratchFolder() {
    fakekit::SetExecutableFolder(".");
    if (path_ != "/tmp") std::filesystem::remove_all(path_);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};
