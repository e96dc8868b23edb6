#pragma once

#include <functional>

namespace velgrin {

class Log;
class Store;
class ThreadPool;
class UnitCache;

// What an export may use of the converter's state, built by the session.
// The driver alone changes the store: it upper-cases the output IDs before
// the writers of mode 1 start, and hands the writers the store read-only.
struct ExportContext {
  Store& store;
  Log& log;
  UnitCache& units;
  // The host's version text, which mode 1 names.
  std::function<const char*()> hostVersion;
  // The threads on which the tables' rows are put together.
  ThreadPool& threads;
};

// Writes the output file of mode 0 or 1 from the store. 0, or -1 when the
// file cannot be opened or cannot be written completely.
int write_export_file(const ExportContext& context, const char* path, int mode);

// Runs the writers of mode 0 or 1 as write_export_file does, so that they
// log exactly what a conversion logs, and writes their text nowhere.
void check_export(const ExportContext& context, int mode);

// Mode 1 names every component by its output ID in upper case: the driver
// sets them so once, before the writers of mode 1 start, so that no writer
// changes the store.
void upper_case_output_ids(Store& store);

}  // namespace velgrin
