/*
 * Parses INI text into named sections of key and value entries, kept in file order, and looks
 * values up by section and key, ignoring ASCII case. OpenIniFile reads a regular file up to
 * kMaxIniFileBytes and hands the bytes to Parse. Every failure becomes an empty optional: a
 * missing or non-regular file, a read that throws, or text holding a NUL byte.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Blanks.h"
#include "platform/FileIO.h"
#include "platform/TextLines.h"

namespace tranchex {
namespace {

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// One pair of matching quotes around a value is not part of it.
std::string_view Unquote(std::string_view v) {
  // Only matching quotes at both ends are removed: 'abc' gives abc, "ab' is kept whole, a lone "
  // stays, and "" gives an empty value.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

}  // namespace

std::optional<IniFile> IniFile::Parse(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // The three-byte prefix compared here is dropped so that it cannot become part of the first
  // line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  IniFile ini;
  Section* current = nullptr;  // keys before any section belong to none
  while (!text.empty()) {
    const std::string_view line = TrimBlanks(TakeLine(text));
    // Only ';' starts a comment line.
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      // A '[' line without ']' is skipped and does not change the current section, so the keys
      // after it still go to the previous one.
      if (close == std::string_view::npos) continue;
      // Text after ']' is ignored: "[ Main ] x" names "Main". A repeated name gets a second
      // section, which Value never reaches.
      ini.sections_.push_back({std::string(TrimBlanks(line.substr(1, close - 1))), {}});
      // This pointer stays valid because sections_ only grows here, and it is reset right after.
      current = &ini.sections_.back();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || current == nullptr) continue;
    // The split is at the first '=', so "a = b=c" gives key "a" and value "b=c".
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) continue;
    current->Entries.push_back(
        {std::string(key), std::string(Unquote(TrimBlanks(line.substr(equals + 1))))});
  }
  return ini;
}

// The first section and then the first key that match are used. A missing one gives an empty
// string, the same as an empty value.
std::string IniFile::Value(std::string_view section, std::string_view key) const {
  const auto s = std::find_if(sections_.begin(), sections_.end(),
                              [&](const Section& x) { return SameIgnoringCase(x.Name, section); });
  if (s == sections_.end()) return {};
  const auto e = std::find_if(s->Entries.begin(), s->Entries.end(),
                              [&](const Entry& x) { return SameIgnoringCase(x.Key, key); });
  return e == s->Entries.end() ? std::string() : e->Value;
}

std::optional<IniFile> OpenIniFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  try {
    return IniFile::Parse(ReadFileBytes(path, kMaxIniFileBytes));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace tranchex
