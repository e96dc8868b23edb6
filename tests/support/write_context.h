// The write context of a library's store, for the writer tests.
#pragma once

#include "session/library.h"
#include "export/common/write_context.h"

namespace velgrin::test {

// With the section counter at section: the number of the last section
// written before.
inline WriteContext write_context(Library& lib, int section = 0) {
  WriteContext context{lib.store, lib.log, lib.unitCache, lib.host.versionString};
  context.section = section;
  return context;
}

}  // namespace velgrin::test
