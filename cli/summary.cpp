/*
 * Builds one line of text about a run from two sources: the store's record counts say what was
 * read, the log's counts say what was left out. Components come first and have no left-out count;
 * the other kinds follow in the order of one table, which drives both lists. Kinds with a zero
 * count are not named.
 */
#include "summary.h"

namespace velgrin::cli {
namespace {

struct KindName {
  RecordKind kind;
  const char* one;
  const char* many;
};

// In the order the summary names them.
constexpr KindName kKindNames[] = {
    {RecordKind::ScalarValue, "scalar value", "scalar values"},
    {RecordKind::Table, "table", "tables"},
    {RecordKind::Correlation, "correlation", "correlations"},
    {RecordKind::BinarySet, "binary set", "binary sets"},
    {RecordKind::GroupBlock, "group-method block", "group-method blocks"},
};

std::string counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

size_t read_count(const Store& store, RecordKind kind) {
  switch (kind) {
    // One name covers two containers, so 8 properties and 3 parameters are reported as "11 scalar
    // values".
    case RecordKind::ScalarValue: return store.properties.count() + store.parameters.count();
    case RecordKind::Table: return store.pureTables.count() + store.mixtureTables.count();
    case RecordKind::Correlation: return store.functions.count();
    case RecordKind::BinarySet: return store.binaryBlocks.count();
    case RecordKind::GroupBlock: return store.groupParameters.count() + store.groupInteractions.count();
  }
  return 0;
}

// Why a whole kind is left out by design of the output's form.
const char* by_design(RecordKind kind, int mode) {
  // The reason depends on the mode: in mode 1 left-out correlations get no suffix.
  if (kind == RecordKind::Correlation && mode == 0) return " (mode 0 writes no correlations)";
  if (kind == RecordKind::GroupBlock) return " (neither mode writes group-method data)";
  return "";
}

// The separator goes before an item unless the list is empty, so callers can skip kinds freely.
void add(std::string& list, const std::string& item) {
  if (!list.empty()) list += ", ";
  list += item;
}

}  // namespace

std::string transfer_summary(const Store& store, const Log& log, int mode) {
  std::string read;
  if (size_t components = store.components.count()) add(read, counted(components, "component", "components"));
  std::string leftOut;
  for (const KindName& name : kKindNames) {
    if (size_t n = read_count(store, name.kind)) add(read, counted(n, name.one, name.many));
    if (int n = log.left_out_count(name.kind)) {
      add(leftOut, counted(static_cast<size_t>(n), name.one, name.many) + by_design(name.kind, mode));
    }
  }
  // Tested first, so with no records counted any left-out text is dropped.
  if (read.empty()) return "nothing read";
  return read + " read; " + (leftOut.empty() ? "nothing left out" : "left out: " + leftOut);
}

}  // namespace velgrin::cli
