// The dispatcher: which paragraph heading was seen last, whether a block is
// open and of which kind, and where each logical line goes.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <optional>

#include "reader/field_checks.h"
#include "reader/reader.h"
#include "text/fields.h"

namespace velgrin {
namespace {

// What a line between blocks does.
enum class Action { Nothing, Version, Heading, Open };

// How a line names its keyword: as its start, or also in the METHOD form
// (the fields METHOD and the keyword, each whole).
enum class Form { Keyword, OrMethod };

struct DispatchRow {
  std::string_view keyword;
  Form form;
  // The paragraph kind the row needs, or none when it holds anywhere.
  std::optional<ParagraphKind> paragraph;
  Action action;
  ParagraphKind heading = ParagraphKind::None;  // set by Action::Heading
  BlockKind block = BlockKind::None;            // opened by Action::Open
  // Met inside an open block, a row that opens a block or names a paragraph
  // closes that block, in this paragraph kind only when one is given.
  std::optional<ParagraphKind> closesOnlyIn = std::nullopt;
};

constexpr std::optional<ParagraphKind> kAnywhere;
using P = ParagraphKind;
using B = BlockKind;

// A line between blocks, tested against these rows in order; the first that
// matches decides. A line that matches none starts skip mode. Inside a
// PARAMETERS block the four binary methods are models (NRTL ALPHA 1 ...),
// so that they close a block only in BINARY-PARAMETER.
constexpr DispatchRow kBetweenBlocks[] = {
    {"VERSION", Form::Keyword, kAnywhere, Action::Version},
    {"SOURCE", Form::Keyword, kAnywhere, Action::Nothing},
    {"KEY", Form::Keyword, kAnywhere, Action::Open, P::None, B::SourceKey},
    {"COMP-DEF", Form::Keyword, kAnywhere, Action::Nothing},
    {"CID", Form::Keyword, kAnywhere, Action::Open, P::None, B::Component},
    {"PURE-COMP-DA", Form::Keyword, kAnywhere, Action::Heading, P::PureCompData},
    {"PROPERTIES", Form::Keyword, kAnywhere, Action::Open, P::None, B::Properties},
    {"PARAMETERS", Form::Keyword, kAnywhere, Action::Open, P::None, B::Parameters},
    {"TABLE", Form::Keyword, P::PureCompData, Action::Open, P::None, B::PureTable},
    {"FUNCTION", Form::Keyword, kAnywhere, Action::Open, P::None, B::Function},
    {"MIXTURE-DATA", Form::Keyword, kAnywhere, Action::Heading, P::MixtureData},
    {"TABLE", Form::Keyword, P::MixtureData, Action::Open, P::None, B::MixtureTable},
    {"BINARY-PARAMETER", Form::Keyword, kAnywhere, Action::Heading, P::BinaryParameter},
    {"NRTL", Form::OrMethod, kAnywhere, Action::Open, P::None, B::Nrtl, P::BinaryParameter},
    {"UNIQUAC", Form::OrMethod, kAnywhere, Action::Open, P::None, B::Uniquac, P::BinaryParameter},
    {"WILSON", Form::OrMethod, kAnywhere, Action::Open, P::None, B::Wilson, P::BinaryParameter},
    {"FLORY-HUGGIN", Form::OrMethod, kAnywhere, Action::Open, P::None, B::FloryHuggin, P::BinaryParameter},
    {"UNIFAC", Form::OrMethod, P::BinaryParameter, Action::Open, P::None, B::Unifac},
    {"D-UNIFAC", Form::OrMethod, P::BinaryParameter, Action::Open, P::None, B::DUnifac},
    {"L-UNIFAC", Form::OrMethod, P::BinaryParameter, Action::Open, P::None, B::LUnifac},
    {"GROUP-METHOD", Form::Keyword, kAnywhere, Action::Nothing},
    {"G-PARAMETER", Form::Keyword, kAnywhere, Action::Heading, P::GParameter},
    {"UNIFAC", Form::OrMethod, P::GParameter, Action::Open, P::None, B::GroupParameterUnifac},
    {"D-UNIFAC", Form::OrMethod, P::GParameter, Action::Open, P::None, B::GroupParameterDUnifac},
    {"L-UNIFAC", Form::OrMethod, P::GParameter, Action::Open, P::None, B::GroupParameterLUnifac},
    {"G-INTERACTIO", Form::Keyword, kAnywhere, Action::Heading, P::GInteraction},
    {"UNIFAC", Form::OrMethod, P::GInteraction, Action::Open, P::None, B::GroupInteractionUnifac},
    {"D-UNIFAC", Form::OrMethod, P::GInteraction, Action::Open, P::None, B::GroupInteractionDUnifac},
    {"L-UNIFAC", Form::OrMethod, P::GInteraction, Action::Open, P::None, B::GroupInteractionLUnifac},
    {"THERMODYNAMI", Form::Keyword, kAnywhere, Action::Open, P::None, B::Thermodynamic},
    {"SYSTEM", Form::Keyword, kAnywhere, Action::Nothing},
};

bool matches(const DispatchRow& row, ParagraphKind paragraph, std::string_view line) {
  if (row.paragraph && *row.paragraph != paragraph) return false;
  if (starts_with_keyword(line, row.keyword)) return true;
  return row.form == Form::OrMethod && starts_with_keyword(line, "METHOD") &&
         is_method_line(line, "METHOD", row.keyword);
}

// The line's first field: its first word, up to a blank.
std::string_view first_field(std::string_view line) {
  return line.substr(0, static_cast<size_t>(find_blank(line.data(), line.data() + line.size()) - line.data()));
}

// The rows a line may match by its first letter, in table order: every line
// inside a block is tested too, and few begin with a keyword's letter.
constexpr size_t kRowCount = std::size(kBetweenBlocks);
struct RowsByLetter {
  uint8_t rows[26][kRowCount] = {};
  uint8_t count[26] = {};

  constexpr RowsByLetter() {
    for (size_t i = 0; i < kRowCount; ++i) {
      const DispatchRow& row = kBetweenBlocks[i];
      add(row.keyword[0], i);
      if (row.form == Form::OrMethod) add('M', i);
    }
  }
  constexpr void add(char letter, size_t row) {
    const int k = letter - 'A';
    rows[k][count[k]++] = static_cast<uint8_t>(row);
  }
};
constexpr RowsByLetter kRowsByLetter;

const DispatchRow* find_row(ParagraphKind paragraph, std::string_view line) {
  if (line.empty()) return nullptr;
  const int k = ascii_upper(line[0]) - 'A';
  if (k < 0 || k >= 26) return nullptr;
  for (uint8_t i = 0; i < kRowsByLetter.count[k]; ++i) {
    const DispatchRow& row = kBetweenBlocks[kRowsByLetter.rows[k][i]];
    if (matches(row, paragraph, line)) return &row;
  }
  return nullptr;
}

// Handlers may fail to allocate; the line is then dropped like any refused
// line and the reading goes on, but nothing will be written from it.
template <class Call>
LineResult call_handler(ReaderState& reader, int lineNumber, Call call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    reader.outOfMemory = true;
    reader.context.log.error("LINE %d - unable to allocate memory!", lineNumber);
    return LineResult::Refused;
  }
}

// How the messages name a block of each kind.
std::string_view block_name(BlockKind kind) {
  switch (kind) {
    case BlockKind::SourceKey: return "KEY";
    case BlockKind::Component: return "CID";
    case BlockKind::Properties: return "PROPERTIES";
    case BlockKind::Parameters: return "PARAMETERS";
    case BlockKind::PureTable:
    case BlockKind::MixtureTable: return "TABLE";
    case BlockKind::Function: return "FUNCTION";
    case BlockKind::Nrtl: return "NRTL";
    case BlockKind::Uniquac: return "UNIQUAC";
    case BlockKind::Wilson: return "WILSON";
    case BlockKind::FloryHuggin: return "FLORY-HUGGIN";
    case BlockKind::Unifac:
    case BlockKind::GroupParameterUnifac:
    case BlockKind::GroupInteractionUnifac: return "UNIFAC";
    case BlockKind::DUnifac:
    case BlockKind::GroupParameterDUnifac:
    case BlockKind::GroupInteractionDUnifac: return "D-UNIFAC";
    case BlockKind::LUnifac:
    case BlockKind::GroupParameterLUnifac:
    case BlockKind::GroupInteractionLUnifac: return "L-UNIFAC";
    case BlockKind::None:
    case BlockKind::Thermodynamic: break;
  }
  return "";
}

// The block opens whatever its handler makes of the line.
void open_block(ReaderState& reader, BlockKind kind, std::string_view line, int lineNumber) {
  reader.blockKind = kind;
  reader.openedAt = lineNumber;
  reader.inBlock = true;
  reader.dataRows = nullptr;
  if (BlockHandler* handler = reader.handler_for(kind)) {
    call_handler(reader, lineNumber, [&] { return handler->open(line, lineNumber); });
  }
}

void close_block(ReaderState& reader) {
  if (BlockHandler* handler = reader.handler_for(reader.blockKind)) handler->close();
  reader.inBlock = false;
  reader.dataRows = nullptr;
}

// The row of a line that opens a block or names a paragraph, met inside an
// open block: the block has lost its END. None for a line of the block.
const DispatchRow* row_closing_the_block(const ReaderState& reader, std::string_view line) {
  // A THERMODYNAMIC block's lines are not read at all.
  if (reader.blockKind == BlockKind::Thermodynamic) return nullptr;
  const DispatchRow* row = find_row(reader.paragraph, line);
  if (!row || row->action == Action::Nothing || row->action == Action::Version) return nullptr;
  if (row->closesOnlyIn && *row->closesOnlyIn != reader.paragraph) return nullptr;
  BlockHandler* handler = reader.handler_for(reader.blockKind);
  if (handler && handler->takes_as_data(line)) return nullptr;
  return row;
}

void act(ReaderState& reader, const DispatchRow& row, std::string_view line, int lineNumber) {
  switch (row.action) {
    case Action::Nothing: break;
    case Action::Version: handle_version(reader, line, lineNumber); break;
    case Action::Heading: reader.paragraph = row.heading; break;
    case Action::Open: open_block(reader, row.block, line, lineNumber); break;
  }
}

void pass_data(ReaderState& reader, std::string_view line, int lineNumber) {
  BlockHandler* handler = reader.handler_for(reader.blockKind);
  if (!handler) return;
  LineResult result = call_handler(reader, lineNumber, [&] { return handler->data(line, lineNumber); });
  if (result == LineResult::RowsFollow) reader.dataRows = handler;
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

BlockHandler* ReaderState::handler_for(BlockKind kind) const {
  switch (kind) {
    case BlockKind::SourceKey: return sourceKey.get();
    case BlockKind::Component: return component.get();
    case BlockKind::Properties: return scalarProperty.get();
    case BlockKind::Parameters: return scalarParameter.get();
    case BlockKind::PureTable: return pureTable.get();
    case BlockKind::Function: return function.get();
    case BlockKind::MixtureTable: return mixtureTable.get();
    case BlockKind::Nrtl:
    case BlockKind::Uniquac:
    case BlockKind::Wilson:
    case BlockKind::FloryHuggin:
    case BlockKind::Unifac:
    case BlockKind::DUnifac:
    case BlockKind::LUnifac: return binaryParameter.get();
    case BlockKind::GroupParameterUnifac:
    case BlockKind::GroupParameterDUnifac:
    case BlockKind::GroupParameterLUnifac: return groupParameter.get();
    case BlockKind::GroupInteractionUnifac:
    case BlockKind::GroupInteractionDUnifac:
    case BlockKind::GroupInteractionLUnifac: return groupInteraction.get();
    case BlockKind::None:
    case BlockKind::Thermodynamic: break;
  }
  return nullptr;
}

void handle_version(ReaderState& reader, std::string_view line, int lineNumber) {
  Fields fields;
  if (split_fields(line, fields, 3, kBlankSeparated) < 3) return;
  copy_bounded(reader.context.log, reader.versionText, fields[2], 32, lineNumber);
  if (reader.versionText == "1.6") reader.context.versionCode = 16;
}

void dispatch_data_row(ReaderState& reader, std::string_view line, int lineNumber) {
  BlockHandler* handler = reader.dataRows;
  call_handler(reader, lineNumber, [&] { return handler->take_data_row(line, lineNumber); });
}

void end_of_input(ReaderState& reader) {
  // The lines of a THERMODYNAMIC block are ignored anyway.
  if (!reader.inBlock || reader.blockKind == BlockKind::Thermodynamic) return;
  LogLineScope about(reader.context.log, reader.openedAt);
  reader.context.log.warning("LINE %d - END missing: %s not closed at the end of the file", reader.openedAt,
                             block_name(reader.blockKind));
}

void dispatch_line(ReaderState& reader, std::string_view line, int lineNumber) {
  line = skip_blanks(line);
  if (line.empty()) return;

  if (starts_with_keyword(line, "END")) {
    if (reader.inBlock) close_block(reader);
    reader.skipMode = false;
    return;
  }
  if (reader.skipMode) return;
  if (reader.inBlock) {
    const DispatchRow* row = row_closing_the_block(reader, line);
    if (!row) {
      pass_data(reader, line, lineNumber);
      return;
    }
    // Its lines would otherwise go to the wrong block, or its record take
    // another block's lines.
    reader.context.log.warning("LINE %d - END missing: %s opened at LINE %d closed by <%s>", lineNumber,
                               block_name(reader.blockKind), reader.openedAt, first_field(line));
    close_block(reader);
    act(reader, *row, line, lineNumber);
    return;
  }

  const DispatchRow* row = find_row(reader.paragraph, line);
  if (!row) {
    // A misspelt keyword would lose its block without a word.
    reader.context.log.error("LINE %d - keyword <%s> not recognized here, lines up to the next END ignored",
                             lineNumber, first_field(line));
    reader.skipMode = true;
    return;
  }
  act(reader, *row, line, lineNumber);
}

}  // namespace velgrin
