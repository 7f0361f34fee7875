// SPDX-License-Identifier: GPL-3.0-or-later
// Says how much of the template each catalogue translates:
//   poCoverage <template.pot> <code>.po...   prints "fr: 187 of 190 texts translated (98 %)"
// Fails on a file that cannot be read or has damaged entries.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "formats/poCatalog.h"

namespace {

bool Read(const std::string& path, PoCatalog& catalog) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  catalog = PoCatalog::Parse(text.str());
  if (catalog.BrokenEntries() > 0) {
    std::cerr << path << ": " << catalog.BrokenEntries() << " damaged entries\n";
    return false;
  }
  return true;
}

std::string CodeOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: poCoverage <template.pot> <code>.po...\n";
    return 2;
  }
  PoCatalog pot;
  if (!Read(argv[1], pot)) return 1;
  bool ok = true;
  for (int k = 2; k < argc; ++k) {
    PoCatalog po;
    if (!Read(argv[k], po)) {
      ok = false;
      continue;
    }
    size_t done = 0;
    for (const auto& key : pot.Keys())
      if (po.Find(key.second, key.first)) ++done;
    const size_t all = pot.Keys().size();
    std::cout << CodeOf(argv[k]) << ": " << done << " of " << all << " texts translated ("
              << (all ? done * 100 / all : 100) << " %)\n";
  }
  return ok ? 0 : 1;
}
