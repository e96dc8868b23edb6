// The binary parameter sections PROP-DATA BP- of the input-language file:
// two BPVAL lines per component pair, one for each direction.
#include <algorithm>
#include <cstring>
#include <string>

#include "export/common/write_context.h"
#include "export/common/binary_pairs.h"
#include "export/common/output.h"
#include "export/input_file/section_writers.h"

namespace velgrin {
namespace {

void write_bpval_line(Output& out, const ComponentRecord& first, const ComponentRecord& second,
                      const double (&values)[kMaxPairParameters], const BinaryMethodRow& method) {
  std::string line = format("   BPVAL %s %s", first.outputId, second.outputId);
  int filled = std::min(kMaxPairParameters, method.valuesPerLine);
  for (int p = 0; p < filled; ++p) format_append(line, " %-8G", {values[p]});
  for (int p = kMaxPairParameters; p < method.valuesPerLine; ++p) line += " 0";
  line += "\n";
  out.put(line);
}

}  // namespace

void write_binary_parameter_sections(WriteContext& context, Output& out) {
  const char* currentSet = nullptr;  // the parameter set of the section opened last
  for_each_written_pair(context.log, context.store.binaryBlocks, [&](const BlockPairs& block, const PairValues& pair) {
    const BinaryMethodRow& method = *block.method;
    if (!currentSet || std::strcmp(currentSet, method.parameterSet) != 0) {
      out.put("\n");
      out.print("PROP-DATA BP-%d\n\n", ++context.section);
      out.print("   PROP-LIST %s\n\n", method.parameterSet);
      currentSet = method.parameterSet;
    }
    write_bpval_line(out, *pair.first, *pair.second, pair.forward, method);
    write_bpval_line(out, *pair.second, *pair.first, pair.reverse, method);
  });
  out.put("\n");
}

}  // namespace velgrin
