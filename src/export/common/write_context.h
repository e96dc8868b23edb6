// What the writers of one export may use of the converter's state, built by
// the export driver: the store, which they only read, the log, the unit
// answers that all writers of the run share, the host's version text and the
// section counter of the file.
#pragma once

#include <functional>

#include "log/log.h"
#include "store/store.h"
#include "units/unit_cache.h"

namespace velgrin {

struct WriteContext {
  const Store& store;
  Log& log;
  UnitCache& units;
  // The host's version text, asked for where the file names it.
  std::function<const char*()> hostVersion;
  // The number of the last numbered section written: each writer of a
  // numbered section counts it up and names the section with the new value,
  // so that the numbers run on through the whole file.
  int section = 0;
};

}  // namespace velgrin
