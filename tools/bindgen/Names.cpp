#include "Names.h"

namespace bindgen {

namespace {

bool identifierChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Continuation bytes of a UTF-8 sequence belong to the character before them.
bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string identifierPart(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (const char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (identifierChar(c))
      out += ch;
    else if (!continuationByte(c))
      out += '_';
  }
  return out;
}

std::string className(std::string_view componentName) { return "UI_" + identifierPart(componentName); }

std::string fieldName(std::string_view memberName) { return "m_" + identifierPart(memberName); }

std::string quoted(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      // Octal would swallow a following digit; a hex escape ends at the string split.
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      out += "\" \"";
    } else {
      out += ch;  // UTF-8 bytes pass through: the sources are UTF-8
    }
  }
  return out + '"';
}

}  // namespace bindgen
