// TABLE blocks: a pure-component table (PURE-COMP-DATA) or a mixture table
// (MIXTURE-DATA) per block, with its column lists, rows and errors. Both
// kinds share one procedure; the mixture table names several components and
// may name an equilibrium state.
#include <algorithm>
#include <string>
#include <type_traits>

#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/blocks/column_lines.h"
#include "reader/field_checks.h"
#include "text/fields.h"
#include "reader/lines/row_fields.h"

namespace velgrin {
namespace {

constexpr std::string_view kMixtureProperties[] = {
    "T",
    "P",
    "X",
    "Y",
    "TBUB",
    "TDEW",
    "PBUB",
    "PDEW",
    "DENMX",
    "VISMX",
    "KMX",
    "STMX",
    "HE",
    "GE",
    "VE",
    "SE",
    "HMX",
    "GMX",
    "SMX",
    "VOLMX",
    "CPMX",
    "HENRY",
    "ACTI",
    "DEN",
    "VIS",
    "K",
    "SFTN",
    "H",
    "G",
    "S",
    "VOL",
    "CP",
};

constexpr std::string_view kStates[] = {
    "VLE",
    "LLE",
    "SLE",
    "VLLE",
    "CHEM-EQ",
    "GLE",
    "INFIN",
    "AZEO",
};

// A mixture table names at most this many components.
constexpr int kMaxComponents = kMaxFields;
constexpr int kRowStep = 10;

template <class Record>
class TableHandler : public BlockHandler {
  static constexpr bool kMixture = std::is_same_v<Record, MixtureTableRecord>;

 public:
  explicit TableHandler(ReadContext& context) : context_(context) {}

  LineResult open(std::string_view, int lineNumber) override {
    close();
    const bool keep = context_.keepRecords;
    if constexpr (kMixture) current_ = &block_record(keep, context_.store.mixtureTables, reused_, lineNumber);
    else current_ = &block_record(keep, context_.store.pureTables, reused_, lineNumber);
    current_->rows = TableRows(context_.store.tableCells);
    return LineResult::Taken;
  }

  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) return LineResult::Taken;
    Record& table = *current_;
    auto keyword = [&](std::string_view word) { return starts_with_keyword(line, word); };
    // DATA lines, nearly all of a table, first: no other keyword of a table
    // begins with a D, so the order of the tests below is kept.
    if (table.propertyCount >= 1 && keyword(kDataKeyword)) return read_data_row(line, lineNumber);
    if (keyword("SOURCE-KEY")) return read_source_key_line(context_, line, lineNumber, table.sourceKey);
    if constexpr (kMixture) {
      if (keyword("COMPONENTS")) return read_components(line, lineNumber);
    } else {
      if (keyword("COMPONENT")) return read_component_line(context_, line, lineNumber, "TABLE", table.component);
    }
    if (keyword("PROPERTY")) {
      const NameTable names = kMixture ? NameTable(kMixtureProperties) : kPurePropertyNames;
      if (read_property_line(context_, line, lineNumber, names, table.properties, table.propertyCount) ==
          LineResult::Refused) {
        return LineResult::Refused;
      }
      // From now on the table's DATA rows need no dispatch.
      return table.propertyCount >= 1 ? LineResult::RowsFollow : LineResult::Taken;
    }
    if constexpr (kMixture) {
      if (keyword("STATE")) return read_state(line, lineNumber);
    }
    if (table.propertyCount >= 1) {
      if (keyword("PHASE")) return read_phase_line(context_, line, lineNumber, table.propertyCount, table.phases);
      if (keyword("UNIT")) {
        savedUnitLine_ = line;
        return read_unit_line(context_, line, lineNumber, table.propertyCount, table.units);
      }
      if (keyword("ERR-UNIT")) return read_error_unit_line(line, lineNumber);
      if (keyword(kErrorKeyword)) return read_error_row(line, lineNumber);
      if (keyword(kDataKeyword)) return read_data_row(line, lineNumber);
    }
    context_.log.error("LINE %d - unrecognized keyword in TABLE \n", lineNumber);
    return LineResult::Refused;
  }

  // The rows and columns stay as they are; the next block's lines must not
  // land in this table. Its storage keeps only its rowCapacity rows.
  void close() override {
    if (current_) {
      current_->rows.shrink_to_fit();
      rowsBefore_ = current_->rowCapacity;
    }
    current_ = nullptr;
  }

  LineResult take_data_row(std::string_view line, int lineNumber) override { return read_data_row(line, lineNumber); }

 private:
  LineResult read_components(std::string_view line, int lineNumber) {
    Fields tokens;
    if (split_tokens(line, tokens, kMaxComponents) > kMaxComponents + 1) {
      context_.log.error("LINE %d - too many COMPONENTS, max %i allowed", lineNumber, kMaxComponents);
      return LineResult::Refused;
    }
    std::vector<ComponentRecord*> components;
    for (size_t i = 1; i < tokens.size(); ++i) {
      std::string identifier(tokens[i]);
      blanks_to_dashes(identifier);
      ComponentRecord* component = context_.store.find_component(identifier);
      // A refused line leaves the components of an earlier line as they were.
      if (!component) {
        context_.log.error("LINE %d - unknown CID", lineNumber);
        return LineResult::Refused;
      }
      // Both forms write one column per component of the line: a component
      // named twice would get two, which the simulator reads wrong.
      if (std::find(components.begin(), components.end(), component) != components.end()) {
        context_.log.error("LINE %d - component <%s> named twice on the COMPONENTS line - line not read", lineNumber,
                           component->cid);
        return LineResult::Refused;
      }
      components.push_back(component);
    }
    current_->componentCount = static_cast<int>(components.size());
    current_->components = std::move(components);
    return LineResult::Taken;
  }

  LineResult read_state(std::string_view line, int lineNumber) {
    Fields fields;
    if (split_fields(line, fields, 3, kBlankSeparated) < 2) return LineResult::Taken;
    if (!find_in_table(kStates, fields[1])) {
      context_.log.error("LINE %d - unknown STATE", lineNumber);
      return LineResult::Refused;
    }
    copy_bounded(context_.log, current_->state, fields[1], 13, lineNumber);
    report_extra_field(context_.log, fields, 2, "STATE", lineNumber);
    return LineResult::Taken;
  }

  LineResult read_error_unit_line(std::string_view line, int lineNumber) {
    Record& table = *current_;
    if (table.errorUnits) {
      context_.log.error("LINE %d - duplicate ERR-UNIT entry", lineNumber);
      return LineResult::Refused;
    }
    Fields tokens;
    if (split_tokens(line, tokens, kMaxFields) != table.propertyCount + 1) {
      report_error_unit_count(lineNumber);
      return LineResult::Refused;
    }
    table.errorUnits = copy_columns(context_, tokens, 20, lineNumber);
    return LineResult::Taken;
  }

  void report_error_unit_count(int lineNumber) {
    context_.log.error("LINE %d - no. of ERR-UNITS is not equal to no. of PROPERTIES", lineNumber);
  }

  // Without an ERR-UNIT line the error units are the quoted units of the
  // latest UNIT line.
  bool take_error_units_from_unit_line(int lineNumber) {
    Record& table = *current_;
    if (table.errorUnits) return true;
    Fields fields;
    if (split_fields(savedUnitLine_, fields, kMaxFields, kQuoted) != table.propertyCount + 1) {
      report_error_unit_count(lineNumber);
      return false;
    }
    table.errorUnits = copy_columns(context_, fields, 20, lineNumber);
    savedUnitLine_.clear();
    return true;
  }

  // The values of a DATA or ERROR line, one per property, at row_: as the
  // reader read them ahead, or read here into rowValues_.
  // A cell with text after its number is reported once the row is taken.
  bool split_row(std::string_view line, std::string_view keyword, int lineNumber) {
    int count;
    bool numbersAlone;
    if (const RowFields* ahead = context_.rowAhead) {
      count = ahead->count;
      row_ = ahead->values;
      numbersAlone = ahead->numbersAlone;
    } else {
      count = context_.keepRecords ? read_row_values(line, keyword.size(), rowValues_, numbersAlone)
                                   : count_row_fields(line, keyword.size(), numbersAlone);
      row_ = rowValues_;
    }
    if (count != current_->propertyCount + 1) {
      context_.log.error("LINE %d - no. of DATA is not equal to no. of PROPERTIES", lineNumber);
      return false;
    }
    if (!numbersAlone) report_cells(line, lineNumber);
    return true;
  }

  void report_cells(std::string_view line, int lineNumber) {
    Fields fields;
    split_counted(skip_blanks(line), fields);
    for (size_t i = 1; i < fields.size(); ++i) read_number(context_.log, fields[i], lineNumber);
  }

  // Makes room for row rowCount, ten rows at a time; the storage itself grows
  // geometrically, so that a long table is read in linear time, and starts
  // as large as the table before, as the tables of a file tend to be alike.
  void grow_rows() {
    Record& table = *current_;
    if (table.rowCount < table.rowCapacity) return;
    if (context_.keepRecords) grow_cells();
    table.rowCapacity += kRowStep;
  }

  // Cells for the next ten rows.
  void grow_cells() {
    Record& table = *current_;
    size_t cells = static_cast<size_t>(table.rowCapacity + kRowStep) * table.propertyCount;
    if (table.rows.capacity() < cells) {
      size_t likely = table.rows.empty() ? static_cast<size_t>(rowsBefore_) * table.propertyCount : 0;
      table.rows.reserve(std::max({cells, 2 * table.rows.capacity(), likely}));
    }
    table.rows.resize(cells);
  }

  // The errors of the row that the next DATA line fills, and of every later
  // row until the next ERROR line.
  LineResult read_error_row(std::string_view line, int lineNumber) {
    if (!take_error_units_from_unit_line(lineNumber)) return LineResult::Refused;
    if (!split_row(line, kErrorKeyword, lineNumber)) return LineResult::Refused;
    grow_rows();
    if (context_.keepRecords) current_->set_errors_from(current_->rowCount, row_);
    return LineResult::Taken;
  }

  LineResult read_data_row(std::string_view line, int lineNumber) {
    if (!split_row(line, kDataKeyword, lineNumber)) return LineResult::Refused;
    grow_rows();
    Record& table = *current_;
    if (context_.keepRecords) {
      std::copy(row_, row_ + table.propertyCount, &table.value(table.rowCount, 0));
    }
    ++table.rowCount;
    return LineResult::Taken;
  }

  ReadContext& context_;
  Record* current_ = nullptr;
  Record reused_;  // in a run that writes nothing
  std::string savedUnitLine_;  // the latest UNIT line of this kind of table
  double rowValues_[kMaxFields];  // of the DATA or ERROR line being read
  const double* row_ = rowValues_;  // its values, here or read ahead
  int rowsBefore_ = 0;         // the rowCapacity of the table closed last
};

}  // namespace

std::unique_ptr<BlockHandler> make_pure_table_handler(ReadContext& context) {
  return std::make_unique<TableHandler<PureTableRecord>>(context);
}

std::unique_ptr<BlockHandler> make_mixture_table_handler(ReadContext& context) {
  return std::make_unique<TableHandler<MixtureTableRecord>>(context);
}

}  // namespace velgrin
