// The write context of a library's store, for the writer tests.
#pragma once

#include <string>

#include "session/library.h"
#include "export/common/output.h"
#include "export/common/write_context.h"

namespace velgrin::test {

// With the section counter at section: the number of the last section
// written before.
inline WriteContext write_context(Library& lib, int section = 0) {
  WriteContext context{lib.store, lib.log, lib.unitCache, lib.host.versionString};
  context.section = section;
  return context;
}

// What write(context, out) writes from the library's store, with the section
// counter running on from section, where it is left.
template <class Write>
std::string written_text(Library& lib, int& section, Write write) {
  WriteContext context = write_context(lib, section);
  Output out;
  write(context, out);
  section = context.section;
  return out.text();
}

}  // namespace velgrin::test
