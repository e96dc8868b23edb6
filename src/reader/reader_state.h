// The reader's state: what one read tracks of paragraphs and blocks, with
// the handlers that it made for that read, and the setup that all reads
// share.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "reader/blocks/block_handler.h"
#include "reader/read_context.h"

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

// How the reader is set up for every run: where its handlers come from (a
// test may put its own in) and how the input is read ahead. It outlasts the
// runs.
struct ReaderSetup {
  HandlerFactories handlers;
  ReadAhead readAhead;
};

// The state of one read, from its start to its end.
struct ReaderState {
  ReaderState(ReadContext& context, const HandlerFactories& factories);

  // The handler of a block kind, or none (block kind 20 and no block).
  BlockHandler* handler_for(int blockKind) const;

  ReadContext& context;
  std::string versionText = "1.4";  // at most 31 characters
  int blockKind = kNoBlock;
  bool inBlock = false;
  bool skipMode = false;
  ParagraphKind paragraph = ParagraphKind::None;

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
