#pragma once
// Line ends as text files come: a line feed (Linux), a carriage return and a line feed (Windows)
// or a carriage return alone (a spreadsheet's "CSV (Macintosh)", older Macs). Every reader of
// lines goes through here, so that the three read alike.

#include <cstddef>
#include <string_view>

namespace tranchex {

// The length of the line end that starts at pos: 2 for a carriage return and a line feed, 1 for
// either alone, 0 when no line ends there.
constexpr std::size_t LineEndAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return 0;
  if (text[pos] == '\n') return 1;
  if (text[pos] != '\r') return 0;
  return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// The first line of text, without its end; text then starts after that end (empty after the
// last line).
constexpr std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos) {
    const std::string_view line = text;
    text = {};
    return line;
  }
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end + LineEndAt(text, end));
  return line;
}

}  // namespace tranchex
