// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/translate.h"

#include <memory>

#include "formats/fileAside.h"
#include "formats/poCatalog.h"
#include "util/util.h"

namespace {

// The limit handed to ReadSmallFile: 1 << 20 bytes is 1 MiB.
constexpr long kMaxCatalogueBytes = 1 << 20;
const char kSource[] = "formats/translate.cpp";

// Null means English: TrIn then hands its argument straight back without a lookup.
std::unique_ptr<PoCatalog> catalogue;

}  // namespace

void UseTranslations(const std::string& poText) {
  catalogue.reset();
  if (!poText.empty()) catalogue = std::make_unique<PoCatalog>(PoCatalog::Parse(poText));
}

void LoadTranslations(const std::string& code) {
  // Dropped before anything can fail, so that a catalogue that cannot be read leaves English on
  // screen and not the language loaded earlier.
  catalogue.reset();
  if (code.empty() || code == "en") return;
  const std::string name = "content/data/" + code + ".po";
  std::string text;
  if (ReadSmallFile(ResourcePath(name), kMaxCatalogueBytes, text) != SmallFileRead::Read) {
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
  // A null text comes back as null, so the caller gets exactly what it passed in.
  if (!catalogue || english == nullptr) return english;
  const std::string* found = catalogue->Find(english, context);
  return found ? found->c_str() : english;
}

std::string Fill(const std::string& pattern, std::initializer_list<std::string> parts) {
  std::string out;
  auto next = parts.begin();
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Once the parts run out, a further "%s" is copied as it stands, and surplus parts are
    // ignored: "%s of %s" with only "3" gives "3 of %s". Inserted text is not scanned again, so a
    // "%s" inside a part survives.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != parts.end()) {
      out += *next++;
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}
