// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/poCatalog.h"

#include <cstring>

namespace {

std::string KeyOf(const std::string& msgctxt, const std::string& msgid) { return msgctxt + '\4' + msgid; }

// Which string a quoted continuation line adds to.
enum class Field { None, Context, Id, Plural, Str, Ignored };

// Reads one quoted string starting at line[at] == '"' and appends its text;
// only blanks may follow it. False for an unterminated string, an unknown
// escape or anything after the closing quote.
bool ReadQuoted(const std::string& line, size_t at, std::string& out) {
  if (at >= line.size() || line[at] != '"') return false;
  for (size_t i = at + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      for (size_t j = i + 1; j < line.size(); ++j)
        if (line[j] != ' ' && line[j] != '\t') return false;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++i == line.size()) return false;
    switch (line[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: return false;
    }
  }
  return false;  // no closing quote
}

size_t SkipBlanks(const std::string& line, size_t at) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

// The keyword at the start of line and where its string starts, or false.
bool Keyword(const std::string& line, Field& field, size_t& stringAt) {
  struct Word {
    const char* text;
    Field field;
  };
  // msgid_plural before msgid, so that the longer word wins.
  static const Word kWords[] = {{"msgctxt", Field::Context},
                                {"msgid_plural", Field::Plural},
                                {"msgid", Field::Id},
                                {"msgstr", Field::Str}};
  for (const Word& w : kWords) {
    size_t n = std::strlen(w.text);
    if (line.compare(0, n, w.text) != 0) continue;
    size_t at = n;
    if (w.field == Field::Str && at < line.size() && line[at] == '[') {
      // msgstr[n]: a plural form, read and dropped with its entry.
      size_t close = line.find(']', at);
      if (close == std::string::npos) return false;
      field = Field::Ignored;
      at = close + 1;
    } else {
      field = w.field;
    }
    if (at < line.size() && line[at] != ' ' && line[at] != '\t') continue;  // e.g. "msgidx"
    stringAt = SkipBlanks(line, at);
    return true;
  }
  return false;
}

}  // namespace

struct PoCatalog::Entry {
  bool fuzzy = false;
  bool broken = false;
  bool plural = false;
  bool hasContext = false;
  bool hasId = false;
  bool hasStr = false;
  std::string context;
  std::string id;
  std::string str;
  Field last = Field::None;

  bool Started() const { return hasContext || hasId || hasStr || plural || broken; }
};

void PoCatalog::Finish(Entry& entry) {
  if (entry.Started()) {
    bool complete = entry.hasId && (entry.hasStr || entry.plural);
    if (entry.broken || !complete) {
      ++broken_;
    } else if (!entry.plural && !(entry.id.empty() && entry.context.empty())) {
      std::string key = KeyOf(entry.context, entry.id);
      if (!seen_.insert(key).second) {
        ++broken_;  // a second entry for one text: the first one stands
      } else {
        keys_.emplace_back(entry.context, entry.id);
        if (!entry.fuzzy && !entry.str.empty()) translations_.emplace(key, entry.str);
      }
    }
  }
  entry = Entry();
}

PoCatalog PoCatalog::Parse(const std::string& text) {
  PoCatalog catalog;
  Entry entry;
  size_t pos = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // a byte order mark
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t at = SkipBlanks(line, 0);

    if (at == line.size()) {  // a blank line ends an entry
      catalog.Finish(entry);
      continue;
    }
    if (line[at] == '#') {
      // A comment belongs to the entry after it: one after a msgstr starts anew.
      if (entry.hasStr || entry.plural || entry.broken) catalog.Finish(entry);
      if (line.compare(at, 2, "#,") == 0 && line.find("fuzzy", at) != std::string::npos) entry.fuzzy = true;
      continue;
    }
    if (line[at] == '"') {
      std::string* target = nullptr;
      switch (entry.last) {
        case Field::Context: target = &entry.context; break;
        case Field::Id: target = &entry.id; break;
        case Field::Str: target = &entry.str; break;
        case Field::Plural:
        case Field::Ignored: {
          std::string dropped;
          if (!ReadQuoted(line, at, dropped)) entry.broken = true;
          continue;
        }
        case Field::None: entry.broken = true; continue;  // a string of no keyword
      }
      if (!ReadQuoted(line, at, *target)) entry.broken = true;
      continue;
    }

    Field field = Field::None;
    size_t stringAt = 0;
    if (!Keyword(line.substr(at), field, stringAt)) {
      entry.broken = true;
      entry.last = Field::None;
      continue;
    }
    stringAt += at;
    // msgctxt starts the next entry; so does a msgid once this one has its
    // own (a broken msgctxt keeps its msgid, so that it is not read without).
    bool next = field == Field::Context ? entry.Started()
                                        : field == Field::Id && (entry.hasId || entry.hasStr || entry.plural);
    if (next) catalog.Finish(entry);
    std::string value;
    bool ok = ReadQuoted(line, stringAt, value);
    switch (field) {
      case Field::Context:
        entry.hasContext = true;
        entry.context = value;
        break;
      case Field::Id:
        if (entry.hasId) entry.broken = true;
        entry.hasId = true;
        entry.id = value;
        break;
      case Field::Plural:
        if (!entry.hasId) entry.broken = true;
        entry.plural = true;
        break;
      case Field::Str:
        if (!entry.hasId || entry.hasStr || entry.plural) entry.broken = true;
        entry.hasStr = true;
        entry.str = value;
        break;
      case Field::Ignored:
        if (!entry.plural) entry.broken = true;
        break;
      case Field::None: break;
    }
    if (!ok) entry.broken = true;
    entry.last = field;
  }
  catalog.Finish(entry);
  return catalog;
}

const std::string* PoCatalog::Find(const std::string& msgid, const std::string& msgctxt) const {
  auto it = translations_.find(KeyOf(msgctxt, msgid));
  return it == translations_.end() ? nullptr : &it->second;
}
