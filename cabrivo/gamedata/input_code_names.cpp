#include "gamedata/input_code_names.h"

#include "common/text.h"

namespace cabrivo {

namespace {

// The item part of a joystick, mouse or lightgun code (after "JOYCODE_1_")
// as MAME writes it today, and the same item in 0.106's names. Sources:
// today's item and modifier names are those of MAME's src/emu/input.cpp
// (item id, then modifier such as LEFT/UP/NEG, then a class such as SWITCH
// when it is not the item's usual one), 0.106's those of its src/input.c.
// Hat switches have no name of their own in 0.106 and count as the stick.
struct ItemName {
  std::string_view today;
  std::string_view core;
};

constexpr ItemName kItemNames[] = {
    {"XAXIS_LEFT_SWITCH", "LEFT"},
    {"XAXIS_RIGHT_SWITCH", "RIGHT"},
    {"YAXIS_UP_SWITCH", "UP"},
    {"YAXIS_DOWN_SWITCH", "DOWN"},
    {"HAT1UP", "UP"},
    {"HAT1DOWN", "DOWN"},
    {"HAT1LEFT", "LEFT"},
    {"HAT1RIGHT", "RIGHT"},
    {"HATUP", "UP"},
    {"HATDOWN", "DOWN"},
    {"HATLEFT", "LEFT"},
    {"HATRIGHT", "RIGHT"},
    {"XAXIS", "ANALOG_X"},
    {"YAXIS", "ANALOG_Y"},
    {"ZAXIS", "ANALOG_Z"},
    {"ZAXIS_NEG", "ANALOG_Z"},
    {"ZAXIS_POS", "ANALOG_Z"},
    {"RXAXIS", "X_ROTATION"},
    {"RYAXIS", "Y_ROTATION"},
    {"RZAXIS", "Z_ROTATION"},
    {"RZAXIS_NEG", "Z_ROTATION"},
    {"RZAXIS_POS", "Z_ROTATION"},
    {"SLIDER1", "SLIDER"},
};

constexpr std::string_view kDevicePrefixes[] = {"JOYCODE_", "MOUSECODE_", "GUNCODE_"};

// "XAXIS_ABSOLUTE" and "XAXIS" name the same input: the class is only written
// when it is not the item's usual one, and older files sometimes wrote it anyway.
std::string_view WithoutUsualClass(std::string_view item) {
  for (std::string_view suffix : {"_ABSOLUTE", "_RELATIVE"}) {
    if (item.ends_with(suffix)) return item.substr(0, item.size() - suffix.size());
  }
  return item;
}

// The code's name as CoreCodeName gives it, appended to `out`.
void AppendCoreCodeName(std::string& out, std::string_view code) {
  for (std::string_view prefix : kDevicePrefixes) {
    if (!code.starts_with(prefix)) continue;
    const size_t digits = code.find_first_not_of("0123456789", prefix.size());
    if (digits == prefix.size() || digits == std::string_view::npos || code[digits] != '_') break;
    const std::string_view item = WithoutUsualClass(code.substr(digits + 1));
    for (const ItemName& name : kItemNames) {
      if (item == name.today) {
        out.append(code.substr(0, digits + 1)).append(name.core);
        return;
      }
    }
    break;
  }
  out.append(code);
}

}  // namespace

std::string CoreCodeName(std::string_view code) {
  std::string name;
  AppendCoreCodeName(name, code);
  return name;
}

void AppendCoreCodeNames(std::string& out, std::string_view sequence) {
  const size_t start = out.size();
  bool negated = false;
  // A tab parts words as a blank does.
  ForEachPiece(sequence, " \t", [&](std::string_view word) {
    if (word.empty()) return;
    if (word == "NOT" || word == "CODE_NOT") {
      negated = true;
      return;
    }
    if (negated) {
      negated = false;
      return;
    }
    if (out.size() > start) out += ' ';
    if (word == "OR") {
      out.append(word);
    } else {
      AppendCoreCodeName(out, word);
    }
  });
}

std::string CoreCodeNames(std::string_view sequence) {
  std::string out;
  AppendCoreCodeNames(out, sequence);
  return out;
}

}  // namespace cabrivo
