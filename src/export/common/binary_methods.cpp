/*
 * Finds a method's row by a case-blind scan of kBinaryMethods, returning its address or null.
 */
#include "export/common/binary_methods.h"

#include "text/text.h"

namespace velgrin {

const BinaryMethodRow* find_binary_method(std::string_view method) {
  for (const BinaryMethodRow& row : kBinaryMethods) {
    if (iequals(row.ppdxMethod, method)) return &row;
  }
  return nullptr;
}

}  // namespace velgrin
