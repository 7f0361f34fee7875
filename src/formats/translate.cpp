// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/translate.h"

#include <cstdio>
#include <memory>

#include "formats/poCatalog.h"
#include "util/util.h"

namespace {

constexpr long kMaxCatalogueBytes = 1 << 20;
const char kSource[] = "util/translate.cpp";

std::unique_ptr<PoCatalog> catalogue;

bool ReadAll(const std::string& path, std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  text.assign(static_cast<size_t>(kMaxCatalogueBytes) + 1, '\0');
  const size_t got = std::fread(&text[0], 1, text.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || got > static_cast<size_t>(kMaxCatalogueBytes)) return false;
  text.resize(got);
  return true;
}

}  // namespace

void UseTranslations(const std::string& poText) {
  catalogue.reset();
  if (!poText.empty()) catalogue = std::make_unique<PoCatalog>(PoCatalog::Parse(poText));
}

void LoadTranslations(const std::string& code) {
  catalogue.reset();
  if (code.empty() || code == "en") return;
  const std::string name = "content/data/" + code + ".po";
  std::string text;
  if (!ReadAll(ResourcePath(name), text)) {
    ErrorReporter::Report("the texts' translations cannot be read: they are shown in English", kSource,
                          __LINE__, name);
    return;
  }
  UseTranslations(text);
  if (catalogue->BrokenEntries() > 0)
    ErrorReporter::Report(("the texts' translations have " + std::to_string(catalogue->BrokenEntries()) +
                           " damaged entries: those texts are shown in English")
                              .c_str(),
                          kSource, __LINE__, name);
}

const char* Tr(const char* english) { return TrIn("", english); }

const char* TrIn(const char* context, const char* english) {
  if (!catalogue || english == nullptr) return english;
  const std::string* found = catalogue->Find(english, context);
  return found ? found->c_str() : english;
}

std::string Fill(const std::string& pattern, std::initializer_list<std::string> parts) {
  std::string out;
  auto next = parts.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != parts.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
