// What one read may use of the converter's state, built by the session for
// each run: the store that the handlers fill, the log, the host's databank
// and question box, and the run's options. The reader adds what it learns of
// the file as it reads it, for the handlers that depend on it.
#pragma once

#include "host/host_interface.h"
#include "log/log.h"
#include "store/store.h"

namespace velgrin {

// The fields of a DATA or ERROR row that the reader read ahead of its
// dispatch, as read_row_values or count_row_fields give them.
struct RowFields {
  int count = 0;                   // 0: none read ahead
  const double* values = nullptr;  // count - 1 of them, when table values are kept
  bool data = false;               // the line begins with the DATA keyword
  bool numbersAlone = true;        // no cell holds text after its number
};

struct ReadContext {
  Store& store;
  Log& log;
  const HostInterface& host;
  // The databank question's "Yes to all" (3) or "No to all" (4), or 0. It
  // lasts until the end of one input file.
  int& standingAnswer;
  // false when nothing will be written: the store then keeps only the
  // components and source keys, which later lines look up, and the tables'
  // numbers are not read; every check is made all the same.
  bool keepRecords = true;

  // Set back at the start of every read.
  // 16 after a VERSION line naming 1.6: the handlers then take the 1.6 line
  // layouts.
  int versionCode = 14;
  // The fields of the logical line being dispatched, when it is one physical
  // line that may be a row and was read ahead; the table handler takes them.
  const RowFields* rowAhead = nullptr;
};

}  // namespace velgrin
