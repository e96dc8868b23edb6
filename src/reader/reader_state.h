// The reader's per-run state, set back to its starting values at the start
// of every read.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "reader/blocks/block_handler.h"

namespace velgrin {

enum class ParagraphKind { None, PureCompData, MixtureData, BinaryParameter, GParameter, GInteraction };

// Block kinds of the dispatcher.
enum BlockKind {
  kNoBlock = -1,
  kSourceKeyBlock = 0,
  kComponentBlock = 1,
  kPropertiesBlock = 2,
  kParametersBlock = 3,
  kPureTableBlock = 4,
  kFunctionBlock = 5,
  kMixtureTableBlock = 6,
  kNrtlBlock = 7,
  kUniquacBlock = 8,
  kWilsonBlock = 9,
  kFloryHugginBlock = 10,
  kUnifacBlock = 11,
  kDUnifacBlock = 12,
  kLUnifacBlock = 13,
  kGroupParameterUnifacBlock = 14,
  kGroupParameterDUnifacBlock = 15,
  kGroupParameterLUnifacBlock = 16,
  kGroupInteractionUnifacBlock = 17,
  kGroupInteractionDUnifacBlock = 18,
  kGroupInteractionLUnifacBlock = 19,
  kThermodynamicBlock = 20,
};

// The fields of a DATA or ERROR row that the reader read ahead of its
// dispatch, as read_row_values or count_row_fields give them.
struct RowFields {
  int count = 0;                   // 0: none read ahead
  const double* values = nullptr;  // count - 1 of them, when table values are kept
  bool data = false;               // the line begins with the DATA keyword
};

// A handler that takes the DATA rows of its open table straight from the
// reader, exactly as its data() would take their lines: a row whose fields
// the reader read ahead, in ReaderState::rowAhead.
class DataRowTaker {
 public:
  virtual void take_data_row(int lineNumber) = 0;

 protected:
  ~DataRowTaker() = default;
};

// How the input is read ahead: in blocks of blockSize bytes, each split
// among workers threads (0: one a core, at most 8; 1: no threads at all).
struct ReadAhead {
  size_t blockSize = size_t{2} << 20;
  unsigned workers = 0;
};

struct ReaderState {
  ReaderState(Library& lib, const HandlerFactories& factories);

  // The handler of a block kind, or none (block kind 20 and no block).
  BlockHandler* handler_for(int blockKind) const;

  std::string versionText = "1.4";  // at most 31 characters
  int versionCode = 14;             // 16 after a VERSION line naming 1.6
  int blockKind = kNoBlock;
  bool inBlock = false;
  bool skipMode = false;
  ParagraphKind paragraph = ParagraphKind::None;
  // false when nothing will be written: the store then keeps only the
  // components and source keys, which later lines look up, and the tables'
  // numbers are not read; every check is made all the same.
  bool keepRecords = true;
  // The fields of the logical line being dispatched, when it is one physical
  // line that may be a row and was read ahead; the table handler takes them.
  const RowFields* rowAhead = nullptr;
  // The table handler whose open table takes DATA rows now, if any.
  DataRowTaker* dataRows = nullptr;
  // How the file is read, not what was read: it outlasts the reset of a read.
  ReadAhead readAhead;

  std::unique_ptr<BlockHandler> sourceKey;
  std::unique_ptr<BlockHandler> component;
  std::unique_ptr<BlockHandler> scalarProperty;
  std::unique_ptr<BlockHandler> scalarParameter;
  std::unique_ptr<BlockHandler> pureTable;
  std::unique_ptr<BlockHandler> function;
  std::unique_ptr<BlockHandler> mixtureTable;
  std::unique_ptr<BlockHandler> binaryParameter;
  std::unique_ptr<BlockHandler> groupParameter;
  std::unique_ptr<BlockHandler> groupInteraction;
};

}  // namespace velgrin
