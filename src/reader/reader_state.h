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

// The kinds of block the dispatcher opens, in the order of their numbers 0
// to 20; None before the first block of a read.
enum class BlockKind {
  None,
  SourceKey,
  Component,
  Properties,
  Parameters,
  PureTable,
  Function,
  MixtureTable,
  Nrtl,
  Uniquac,
  Wilson,
  FloryHuggin,
  Unifac,
  DUnifac,
  LUnifac,
  GroupParameterUnifac,
  GroupParameterDUnifac,
  GroupParameterLUnifac,
  GroupInteractionUnifac,
  GroupInteractionDUnifac,
  GroupInteractionLUnifac,
  Thermodynamic,
};

// Line and row numbers are ints all through the reader and the store: the
// reading stops before they could overflow.
constexpr int kMostLines = 2000000000;

// How the input is read ahead: in blocks of blockSize bytes, each split into
// up to `workers` pieces, read on the library's threads (0: as many as it
// has, one at least; 1: no threads at all; a small block is one piece); and
// how many physical lines are read at most (a test sets fewer).
struct ReadAhead {
  size_t blockSize = size_t{2} << 20;
  unsigned workers = 0;
  int mostLines = kMostLines;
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
  BlockHandler* handler_for(BlockKind kind) const;

  ReadContext& context;
  std::string versionText = "1.4";  // at most 31 characters
  BlockKind blockKind = BlockKind::None;
  int openedAt = 0;  // the line that opened the block
  bool inBlock = false;
  bool skipMode = false;
  ParagraphKind paragraph = ParagraphKind::None;
  // The open block's handler, once its data call said that the block's DATA
  // rows may come to it straight from the reader.
  BlockHandler* dataRows = nullptr;
  // A line was left out for want of memory: the reading goes on, so that
  // every other message is logged, but the read fails.
  bool outOfMemory = false;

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
