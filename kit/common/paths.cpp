#include "common/paths.h"

#include "kit.h"

namespace {
std::string& Folder() {
  static std::string folder = ".";
  return folder;
}
}  // namespace

void SetExecutableFolder(const std::string& folder) {
  Folder() = folder.empty() ? std::string(".") : folder;
  while (Folder().size() > 1 && Folder().back() == '/') Folder().pop_back();
}

const std::string& ExecutableFolder() { return Folder(); }

std::string MakeFilePath(const std::string& name) {
  std::string relative = name;
  if (!relative.empty() && (relative[0] == '/' || relative[0] == '\\' || relative[0] == ':'))
    relative.erase(0, 1);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  return Folder() + "/" + relative;
}
