// The dispatcher: which paragraph heading was seen last, whether a block is
// open and of which kind, and where each logical line goes.
#include <new>

#include "session/library.h"
#include "reader/bounded_copy.h"
#include "text/fields.h"
#include "reader/reader.h"

namespace velgrin {
namespace {

struct MethodBlock {
  const char* keyword;
  int blockKind;
};

// Open in any paragraph.
constexpr MethodBlock kBinaryMethods[] = {
    {"NRTL", kNrtlBlock},
    {"UNIQUAC", kUniquacBlock},
    {"WILSON", kWilsonBlock},
    {"FLORY-HUGGIN", kFloryHugginBlock},
};

// Open a block whose kind depends on the paragraph: the first kind of the
// family, plus 0, 1 or 2.
constexpr const char* kGroupMethods[] = {"UNIFAC", "D-UNIFAC", "L-UNIFAC"};

// The plain keyword, then the METHOD form.
bool opens_method_block(std::string_view line, const char* method) {
  return starts_with_keyword(line, method) || is_method_line(line, "METHOD", method);
}

int group_method_offset(std::string_view line) {
  for (int i = 0; i < 3; ++i) {
    if (opens_method_block(line, kGroupMethods[i])) return i;
  }
  return -1;
}

// Handlers may fail to allocate; the line is then dropped like any refused
// line and the reading goes on.
template <class Call>
void call_handler(Library& lib, int lineNumber, Call call) {
  try {
    call();
  } catch (const std::bad_alloc&) {
    lib.log.error("LINE %d - unable to allocate memory!", lineNumber);
  }
}

void open_block(Library& lib, int blockKind, std::string_view line, int lineNumber) {
  ReaderState& reader = lib.reader;
  reader.blockKind = blockKind;
  reader.inBlock = true;
  if (BlockHandler* handler = reader.handler_for(blockKind)) {
    call_handler(lib, lineNumber, [&] { handler->open(line, lineNumber); });
  }
}

}  // namespace

ReaderState::ReaderState(Library& lib, const HandlerFactories& factories)
    : sourceKey(factories.sourceKey(lib)),
      component(factories.component(lib)),
      scalarProperty(factories.scalarProperty(lib)),
      scalarParameter(factories.scalarParameter(lib)),
      pureTable(factories.pureTable(lib)),
      function(factories.function(lib)),
      mixtureTable(factories.mixtureTable(lib)),
      binaryParameter(factories.binaryParameter(lib)),
      groupParameter(factories.groupParameter(lib)),
      groupInteraction(factories.groupInteraction(lib)) {}

BlockHandler* ReaderState::handler_for(int kind) const {
  switch (kind) {
    case kSourceKeyBlock: return sourceKey.get();
    case kComponentBlock: return component.get();
    case kPropertiesBlock: return scalarProperty.get();
    case kParametersBlock: return scalarParameter.get();
    case kPureTableBlock: return pureTable.get();
    case kFunctionBlock: return function.get();
    case kMixtureTableBlock: return mixtureTable.get();
    default: break;
  }
  if (kind >= kNrtlBlock && kind <= kLUnifacBlock) return binaryParameter.get();
  if (kind >= kGroupParameterUnifacBlock && kind <= kGroupParameterLUnifacBlock) return groupParameter.get();
  if (kind >= kGroupInteractionUnifacBlock && kind <= kGroupInteractionLUnifacBlock) {
    return groupInteraction.get();
  }
  return nullptr;
}

void handle_version(Library& lib, std::string_view line, int lineNumber) {
  Fields fields;
  if (split_fields(line, fields, 3, kBlankSeparated) < 3) return;
  copy_bounded(lib.log, lib.reader.versionText, fields[2], 32, lineNumber);
  if (lib.reader.versionText == "1.6") lib.reader.versionCode = 16;
}

void dispatch_data_row(Library& lib, int lineNumber) {
  DataRowTaker* taker = lib.reader.dataRows;
  call_handler(lib, lineNumber, [&] { taker->take_data_row(lineNumber); });
}

int dispatch_line(Library& lib, std::string_view line, int lineNumber) {
  ReaderState& reader = lib.reader;
  line = skip_blanks(line);
  if (line.empty()) return 0;

  if (starts_with_keyword(line, "END")) {
    if (reader.inBlock) {
      if (BlockHandler* handler = reader.handler_for(reader.blockKind)) handler->close();
    }
    reader.inBlock = false;
    reader.skipMode = false;
    return 0;
  }
  if (reader.skipMode) return 0;
  if (reader.inBlock) {
    if (BlockHandler* handler = reader.handler_for(reader.blockKind)) {
      call_handler(lib, lineNumber, [&] { handler->data(line, lineNumber); });
    }
    return 0;
  }

  auto keyword = [&](const char* word) { return starts_with_keyword(line, word); };
  ParagraphKind paragraph = reader.paragraph;

  if (keyword("VERSION")) {
    handle_version(lib, line, lineNumber);
    return 0;
  }
  if (keyword("SOURCE")) return 0;
  if (keyword("KEY")) {
    open_block(lib, kSourceKeyBlock, line, lineNumber);
    return 0;
  }
  if (keyword("COMP-DEF")) return 0;
  if (keyword("CID")) {
    open_block(lib, kComponentBlock, line, lineNumber);
    return 0;
  }
  if (keyword("PURE-COMP-DA")) {
    reader.paragraph = ParagraphKind::PureCompData;
    return 0;
  }
  if (keyword("PROPERTIES")) {
    open_block(lib, kPropertiesBlock, line, lineNumber);
    return 0;
  }
  if (keyword("PARAMETERS")) {
    open_block(lib, kParametersBlock, line, lineNumber);
    return 0;
  }
  if (keyword("TABLE") && paragraph == ParagraphKind::PureCompData) {
    open_block(lib, kPureTableBlock, line, lineNumber);
    return 0;
  }
  if (keyword("FUNCTION")) {
    open_block(lib, kFunctionBlock, line, lineNumber);
    return 0;
  }
  if (keyword("MIXTURE-DATA")) {
    reader.paragraph = ParagraphKind::MixtureData;
    return 0;
  }
  if (keyword("TABLE") && paragraph == ParagraphKind::MixtureData) {
    open_block(lib, kMixtureTableBlock, line, lineNumber);
    return 0;
  }
  if (keyword("BINARY-PARAMETER")) {
    reader.paragraph = ParagraphKind::BinaryParameter;
    return 0;
  }
  for (const MethodBlock& method : kBinaryMethods) {
    if (opens_method_block(line, method.keyword)) {
      open_block(lib, method.blockKind, line, lineNumber);
      return 0;
    }
  }
  if (paragraph == ParagraphKind::BinaryParameter) {
    int offset = group_method_offset(line);
    if (offset >= 0) {
      open_block(lib, kUnifacBlock + offset, line, lineNumber);
      return 0;
    }
  }
  if (keyword("GROUP-METHOD")) return 0;
  if (keyword("G-PARAMETER")) {
    reader.paragraph = ParagraphKind::GParameter;
    return 0;
  }
  if (paragraph == ParagraphKind::GParameter) {
    int offset = group_method_offset(line);
    if (offset >= 0) {
      open_block(lib, kGroupParameterUnifacBlock + offset, line, lineNumber);
      return 0;
    }
  }
  if (keyword("G-INTERACTIO")) {
    reader.paragraph = ParagraphKind::GInteraction;
    return 0;
  }
  if (paragraph == ParagraphKind::GInteraction) {
    int offset = group_method_offset(line);
    if (offset >= 0) {
      open_block(lib, kGroupInteractionUnifacBlock + offset, line, lineNumber);
      return 0;
    }
  }
  if (keyword("THERMODYNAMI")) {
    open_block(lib, kThermodynamicBlock, line, lineNumber);
    return 0;
  }
  if (keyword("SYSTEM")) return 0;
  reader.skipMode = true;
  return 0;
}

}  // namespace velgrin
