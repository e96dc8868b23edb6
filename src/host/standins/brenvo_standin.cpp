// Stand-in for Brenvo.dll: the host's version text.
#include <string>

#include "host/standins/standin.h"

namespace {

std::string& version() {
  static std::string text = "9.0";
  return text;
}

}  // namespace

extern "C" {

void BrenvoStandinSetVersion(const char* text) { version() = text ? text : ""; }

const char* BrenvoGetVersionString(void) { return version().c_str(); }

}  // extern "C"
