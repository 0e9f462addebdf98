#pragma once
// Blanks around a text typed by a user or written in a settings file: spaces and tabs. And the
// blanks at a name's ends, which are no part of the name.

#include <string_view>

namespace tranchex {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the spaces and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// What a name is kept as: without the blanks at its ends, spaces and the tabs, line ends and
// other control bytes (up to 0x20) that a paste or a spreadsheet cell brings there. They cannot
// be seen, so they are no part of a name: "Hêtre " is the species "Hêtre".
inline std::string_view NameText(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
  return text;
}

// Whether two texts name the same thing: equal once NameText has taken their end blanks.
inline bool SameName(std::string_view a, std::string_view b) { return NameText(a) == NameText(b); }

}  // namespace tranchex
