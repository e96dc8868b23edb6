// The dispatcher: which paragraph heading was seen last, whether a block is
// open and of which kind, and where each logical line goes.
#include <new>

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
void call_handler(ReaderState& reader, int lineNumber, Call call) {
  try {
    call();
  } catch (const std::bad_alloc&) {
    reader.context.log.error("LINE %d - unable to allocate memory!", lineNumber);
  }
}

void open_block(ReaderState& reader, int blockKind, std::string_view line, int lineNumber) {
  reader.blockKind = blockKind;
  reader.inBlock = true;
  if (BlockHandler* handler = reader.handler_for(blockKind)) {
    call_handler(reader, lineNumber, [&] { handler->open(line, lineNumber); });
  }
}

}  // namespace

ReaderState::ReaderState(ReadContext& context, const HandlerFactories& factories)
    : context(context),
      sourceKey(factories.sourceKey(context)),
      component(factories.component(context)),
      scalarProperty(factories.scalarProperty(context)),
      scalarParameter(factories.scalarParameter(context)),
      pureTable(factories.pureTable(context)),
      function(factories.function(context)),
      mixtureTable(factories.mixtureTable(context)),
      binaryParameter(factories.binaryParameter(context)),
      groupParameter(factories.groupParameter(context)),
      groupInteraction(factories.groupInteraction(context)) {}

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

void handle_version(ReaderState& reader, std::string_view line, int lineNumber) {
  Fields fields;
  if (split_fields(line, fields, 3, kBlankSeparated) < 3) return;
  copy_bounded(reader.context.log, reader.versionText, fields[2], 32, lineNumber);
  if (reader.versionText == "1.6") reader.context.versionCode = 16;
}

void dispatch_data_row(ReaderState& reader, int lineNumber) {
  DataRowTaker* taker = reader.context.dataRows;
  call_handler(reader, lineNumber, [&] { taker->take_data_row(lineNumber); });
}

int dispatch_line(ReaderState& reader, std::string_view line, int lineNumber) {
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
      call_handler(reader, lineNumber, [&] { handler->data(line, lineNumber); });
    }
    return 0;
  }

  auto keyword = [&](const char* word) { return starts_with_keyword(line, word); };
  ParagraphKind paragraph = reader.paragraph;

  if (keyword("VERSION")) {
    handle_version(reader, line, lineNumber);
    return 0;
  }
  if (keyword("SOURCE")) return 0;
  if (keyword("KEY")) {
    open_block(reader, kSourceKeyBlock, line, lineNumber);
    return 0;
  }
  if (keyword("COMP-DEF")) return 0;
  if (keyword("CID")) {
    open_block(reader, kComponentBlock, line, lineNumber);
    return 0;
  }
  if (keyword("PURE-COMP-DA")) {
    reader.paragraph = ParagraphKind::PureCompData;
    return 0;
  }
  if (keyword("PROPERTIES")) {
    open_block(reader, kPropertiesBlock, line, lineNumber);
    return 0;
  }
  if (keyword("PARAMETERS")) {
    open_block(reader, kParametersBlock, line, lineNumber);
    return 0;
  }
  if (keyword("TABLE") && paragraph == ParagraphKind::PureCompData) {
    open_block(reader, kPureTableBlock, line, lineNumber);
    return 0;
  }
  if (keyword("FUNCTION")) {
    open_block(reader, kFunctionBlock, line, lineNumber);
    return 0;
  }
  if (keyword("MIXTURE-DATA")) {
    reader.paragraph = ParagraphKind::MixtureData;
    return 0;
  }
  if (keyword("TABLE") && paragraph == ParagraphKind::MixtureData) {
    open_block(reader, kMixtureTableBlock, line, lineNumber);
    return 0;
  }
  if (keyword("BINARY-PARAMETER")) {
    reader.paragraph = ParagraphKind::BinaryParameter;
    return 0;
  }
  for (const MethodBlock& method : kBinaryMethods) {
    if (opens_method_block(line, method.keyword)) {
      open_block(reader, method.blockKind, line, lineNumber);
      return 0;
    }
  }
  if (paragraph == ParagraphKind::BinaryParameter) {
    int offset = group_method_offset(line);
    if (offset >= 0) {
      open_block(reader, kUnifacBlock + offset, line, lineNumber);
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
      open_block(reader, kGroupParameterUnifacBlock + offset, line, lineNumber);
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
      open_block(reader, kGroupInteractionUnifacBlock + offset, line, lineNumber);
      return 0;
    }
  }
  if (keyword("THERMODYNAMI")) {
    open_block(reader, kThermodynamicBlock, line, lineNumber);
    return 0;
  }
  if (keyword("SYSTEM")) return 0;
  reader.skipMode = true;
  return 0;
}

}  // namespace velgrin
