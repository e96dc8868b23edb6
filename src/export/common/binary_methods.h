// The binary (pair) interaction methods that the converter writes.
#pragma once

#include <string_view>

namespace velgrin {

struct BinaryMethodRow {
  const char* ppdxMethod;     // as a BINARY-PARAMETER block names it
  const char* parameterSet;   // the simulator's parameter set
  const char* parameters[4];  // matrix parameters, in the order written; null ends
  int valuesPerLine;
  // Per parameter: whether the 0 written for a value the file does not give
  // is a value of its own. A and B are the terms of tau = A + B/T, where 0
  // adds nothing; an NRTL alpha of 0 is another model, not "no alpha".
  bool zeroIsAValue[4];
};

// inline: one table for the whole program, so that rows compare by address.
inline constexpr BinaryMethodRow kBinaryMethods[] = {
    {"UNIQUAC", "UNIQ", {"A", "B", nullptr, nullptr}, 4, {false, false, false, false}},
    {"NRTL", "NRTL", {"A", "B", "ALPHA", nullptr}, 6, {false, false, true, false}},
};

// The row whose method equals method without regard to case, or none.
const BinaryMethodRow* find_binary_method(std::string_view method);

}  // namespace velgrin
