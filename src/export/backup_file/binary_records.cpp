// The binary temperature-dependent parameter records of the backup-format
// file: one record per run of blocks with the same method, numbered per
// parameter set (NRTL-1, UNIQ-1, ...), one PARAMNAME2 entry per pair.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "export/common/write_context.h"
#include "export/backup_file/record_writers.h"
#include "export/common/binary_pairs.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

constexpr std::size_t kMethodCount = std::size(kBinaryMethods);

void write_record_header(Output& out, const BinaryMethodRow& method, int number) {
  out.print("? PROPERTIES PARAMETERS BINARY \"T-DEPENDENT\" \"%s-%d\" ?", method.parameterSet, number);
  out.put(" ; \"SI_MOLE\" ; \n");
  out.print("\\ PROP-LIST PARAMNAME = %s SETNO = 1 \\ \n", method.parameterSet);
  out.put("\\ BPVAL \n");
}

// Both directions of each position side by side. The end of the last line
// is left to the next pair or the record's end: whether a pair is the
// record's last is known only then, as a record runs on over the blocks of
// its method and a pair may be left out for its zero values.
void write_pair(Output& out, const BinaryMethodRow& method, const PairValues& pair) {
  out.print("PARAMNAME2 = %s ", method.parameterSet);
  out.print("CID1 = %s CID2 = %s \n", pair.first->outputId, pair.second->outputId);
  int field = 1;
  for (int p = 0; p < method.valuesPerLine; ++p) {
    bool given = p < std::min(kMaxPairParameters, method.valuesPerLine);
    double forward = given ? pair.forward[p] : 0.0;
    double reverse = given ? pair.reverse[p] : 0.0;
    out.print(" UVAL%d = %-8G <0> <0>", field++, forward);
    out.print(p + 1 < method.valuesPerLine ? " UVAL%d = %-8G <0> <0>\n" : " UVAL%d = %-8G <0> <0>", field++, reverse);
  }
}

// " \\ \n" after the last pair of a record, " / \n" between pairs.
void end_pair(Output& out, bool lastOfRecord) { out.put(lastOfRecord ? " \\ \n" : " / \n"); }

}  // namespace

void write_binary_tdep_records(WriteContext& context, Output& out) {
  const BinaryMethodRow* current = nullptr;  // the method of the record opened last
  int recordNumbers[kMethodCount] = {};      // per parameter set
  bool pairOpen = false;  // the last pair written still wants the end of its line
  for_each_written_pair(context.log, context.store.binaryBlocks, [&](const BlockPairs& block, const PairValues& pair) {
    const BinaryMethodRow& method = *block.method;
    bool sameRecord = current && std::strcmp(current->parameterSet, method.parameterSet) == 0;
    if (pairOpen) end_pair(out, !sameRecord);
    if (!sameRecord) {
      ++context.section;
      write_record_header(out, method, ++recordNumbers[&method - kBinaryMethods]);
      current = &method;
    }
    write_pair(out, method, pair);
    pairOpen = true;
  });
  if (pairOpen) end_pair(out, true);
  out.put("\n");
}

}  // namespace velgrin
