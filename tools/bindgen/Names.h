#pragma once
// C++ names of the binding classes and their fields, made from the names the UI editor gave
// components and members.

#include <string>
#include <string_view>

namespace bindgen {

// `name` with every character that cannot stand in an identifier replaced by '_' (one '_' per
// character, also for a character written with several UTF-8 bytes): "level7-butiao" gives
// "level7_butiao", "8" stays "8" (it is only ever used behind a prefix).
std::string identifierPart(std::string_view name);

// "UI_" + the component name made an identifier.
std::string className(std::string_view componentName);
// "m_" + the member name made an identifier.
std::string fieldName(std::string_view memberName);

// The name as a C++ string literal (quotes and escapes included).
std::string quoted(std::string_view text);

}  // namespace bindgen
