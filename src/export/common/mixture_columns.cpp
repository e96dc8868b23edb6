/*
 * Sorts the columns of a mixture table into temperature, pressure, liquid and vapour compositions,
 * and builds the text of its DATA and STD-DEV lines. classify_mixture_columns goes over the
 * columns once and fills a plan; an empty result means that the table is skipped, after an error
 * in the log. The plan's columns become RowSlots, each with its own factor and deviation mode, and
 * the line functions turn the slots into fields row by row. Columns count from 0 in the code and
 * from 1 in the log messages.
 */
#include "export/common/mixture_columns.h"

#include <algorithm>

#include "text/format.h"
#include "log/log.h"
#include "text/text.h"
#include "units/unit_categories.h"

namespace velgrin {
namespace {

// Simulator properties whose data groups describe the liquid (TPX) or the
// vapour (TPY).
constexpr const char* kLiquidProperties[] = {
    "CPLMX", "GAMMAM", "GLXS",   "HLMX",   "HLXS", "KLMX",  "MULMX",  "OSMOT",
    "PH",    "RHOLMX", "SIGLMX", "VLMX",   "DLMX", "GAMMA", "GAMMAS", "HNRYMX",
};
constexpr const char* kVapourProperties[] = {
    "CPVMX", "HVMX", "KVMX", "MUVMX", "RHOVMX", "VVMX", "DVMX",
};

// table_components gives a reference to this list when a table has no components, so it has to
// outlive the call.
const std::vector<ComponentRecord*> kNoComponents;

// Compares exactly, while column_kind ignores case: the names looked up here are simulator names,
// not the table's own column names.
bool listed(const char* const* begin, const char* const* end, std::string_view name) {
  return std::any_of(begin, end, [&](const char* entry) { return name == entry; });
}

void warn_unit(Log& log, const MixtureTableRecord& table, int column) {
  log.warning("Unit <%s> for property <%s> not supported by Corvane", column_unit(table, column),
              column_property(table, column));
}

// The list of an X column: phase 1 for L1 or L (and for any X of a table
// without phases), phase 2 for L2; none for another phase.
std::vector<ListedColumn>* liquid_list(const MixtureTableRecord& table, int column, MixtureColumnPlan& plan) {
  const std::string& phase = column_phase(table, column);
  // In a table with phases, an X column whose phase is empty matches neither test and gets no
  // list, which the caller reports.
  if (!table.phases || phase == "L1" || phase == "L") return &plan.phase1;
  if (phase == "L2") return &plan.phase2;
  return nullptr;
}

// COMPOSITION=MOLE-FRAC, MASS-FRAC, MOLE-PCT or MASS-PCT: the basis is the
// word before the hyphen, a per-cent form ends in PCT.
std::string composition_basis(std::string_view setting) {
  std::string unit = unit_setting_value(setting);
  // Without a hyphen, find gives npos and substr keeps the whole value as the basis.
  return unit.substr(0, unit.find('-'));
}

bool per_cent(std::string_view setting) {
  constexpr std::string_view kPerCent = "-PCT";
  return setting.size() >= kPerCent.size() && setting.substr(setting.size() - kPerCent.size()) == kPerCent;
}

// The factor that takes a column's values into the table's setting. The
// per-cent symbols (Mol-%, Gew-%, Mass-%) name a per-cent unit but carry
// the factor into fractions, 0.01, so their factor into their own unit is a
// hundred times that; any other unit's factor is into its own unit (mmol/mol
// 0.001 into MOLE-FRAC, a unit written MOLE-PCT 1 into MOLE-PCT). Then per
// cent against fraction.
double into_setting(std::string_view unit, double factor, std::string_view own, std::string_view setting) {
  // Mol-% with factor 0.01 becomes 1 for a per-cent setting, and 1 * 0.01 = 0.01 for a fraction
  // setting. mmol/mol with 0.001 stays so for MOLE-FRAC and becomes 0.1 for MOLE-PCT: 5 mmol/mol
  // are 0.5 per cent.
  double intoOwn = unit.find('%') != std::string_view::npos ? factor * 100 : factor;
  if (per_cent(own) == per_cent(setting)) return intoOwn;
  return per_cent(setting) ? intoOwn * 100 : intoOwn * 0.01;
}

void take_state_column(Log& log, const MixtureTableRecord& table, int column, int category, StateColumn& state,
                       int& accepted) {
  // The factor goes into a local first, so that a refused column leaves the factor of the column
  // kept so far untouched.
  double factor = 1.0;
  std::optional<std::string> setting = column_unit_setting(log, table, column, category, factor);
  // A refused column's error unit is checked too, but its mode is not the
  // kept column's.
  DeviationMode mode = column_deviation_mode(log, table, column);
  if (setting) {
    // Only the last accepted column of a kind is written.
    if (state.present()) {
      log.warning("Property <%s> of column %d is replaced by column %d of the same kind - not written",
                  column_property(table, state.column), state.column + 1, column + 1);
    }
    state.column = column;
    state.setting = std::move(*setting);
    state.factor = factor;
    state.mode = mode;
    // Counts replaced columns too: two accepted T columns give 2, though only the later one is
    // written. used_count adds these counts up.
    ++accepted;
  }
}

}  // namespace

// True says only that the kind was T or P, not that the unit was accepted. The classification loop
// relies on this to go on to the next column after a refused one, and check_present later finds
// out whether any was kept.
bool StateColumns::take(Log& log, const MixtureTableRecord& table, int column, std::string_view kind) {
  if (kind == "T") {
    take_state_column(log, table, column, kTemperature, temperature, acceptedTemperatures);
  } else if (kind == "P") {
    take_state_column(log, table, column, kPressure, pressure, acceptedPressures);
  } else {
    return false;
  }
  return true;
}

std::string StateColumns::letters() const {
  return std::string(temperature.present() ? "T" : "") + (pressure.present() ? "P" : "");
}

bool StateColumns::check_present(Log& log) const {
  if (temperature.present() || pressure.present()) return true;
  log.error("Neither T nor P given in TABLE - no DATA GROUP written");
  return false;
}

// The first matching row wins, so the order of the rows matters if two of them differ only in
// case. The result points to the name held by the row and is null when no row matches.
const char* column_kind(const VocabularyTable& variables, std::string_view property) {
  for (const VocabularyRow& row : variables) {
    if (iequals(row.ppdxName, property)) return row.simulatorName;
  }
  return nullptr;
}

std::optional<std::string> column_unit_setting(Log& log, const MixtureTableRecord& table, int column, int category,
                                               double& factor) {
  std::optional<std::string> setting = find_unit_setting(column_unit(table, column), category, factor);
  if (!setting) warn_unit(log, table, column);
  return setting;
}

bool accept_first_unit(Log& log, const MixtureTableRecord& table, int column, int category,
                       std::optional<std::string>& setting, double& factor) {
  // Once a setting exists, the column's unit is not looked at and factor keeps what the caller put
  // in. A caller that needs the factor of a later column has to look it up itself, as
  // take_composition_column does.
  if (setting) return true;
  setting = column_unit_setting(log, table, column, category, factor);
  return setting.has_value();
}

CompositionFit take_composition_column(Log& log, const MixtureTableRecord& table, int column,
                                       std::optional<std::string>& setting, ListedColumn& listed) {
  // Clears what an earlier column may have left, so a refused column goes out with factor 1 and
  // mode None.
  listed = ListedColumn{column};
  if (!setting) {
    double factor = 1.0;
    if (!accept_first_unit(log, table, column, kComposition, setting, factor)) return CompositionFit::NotListed;
    // The setting is this column's own, so both sides are of the same form and only the correction
    // for a per-cent symbol can apply: a first column in Mol-% gets 0.01 * 100 = 1, and its values
    // are written as they stand.
    listed.factor = into_setting(column_unit(table, column), factor, *setting, *setting);
    listed.mode = column_deviation_mode(log, table, column);
    return CompositionFit::Listed;
  }
  double own = 1.0;
  std::optional<std::string> ownSetting = find_unit_setting(column_unit(table, column), kComposition, own);
  if (!ownSetting) {
    warn_unit(log, table, column);
    // The column is still Listed so that those after it keep their positions, since a position in
    // the list stands for a component. listed_slot later turns the refused entry into a star. Its
    // error unit is not checked.
    listed.refused = true;
    return CompositionFit::Listed;
  }
  // Different setting texts are allowed when the word before the hyphen agrees: MOLE-PCT fits
  // MOLE-FRAC through a factor of 100, while MASS-FRAC does not fit it.
  if (*ownSetting != *setting && composition_basis(*ownSetting) != composition_basis(*setting)) {
    log.error("Unit <%s> for property <%s> cannot be converted to %s without molar masses - no DATA GROUP written",
              column_unit(table, column), column_property(table, column), *setting);
    return CompositionFit::OtherBasis;
  }
  // Each column its own factor, also one of the same setting text: mmol/mol
  // and mol/mol are both MOLE-FRAC.
  listed.factor = into_setting(column_unit(table, column), own, *ownSetting, *setting);
  listed.mode = column_deviation_mode(log, table, column);
  return CompositionFit::Listed;
}

std::vector<int> listed_numbers(const std::vector<ListedColumn>& list) {
  std::vector<int> numbers;
  for (const ListedColumn& listed : list) numbers.push_back(listed.column);
  return numbers;
}

// Refused columns count here, as they are in the lists. A state column that a later one replaced
// does not, because only the kept column number is compared.
bool MixtureColumnPlan::is_state_or_composition(int column) const {
  auto in = [column](const std::vector<ListedColumn>& list) {
    return std::any_of(list.begin(), list.end(), [column](const ListedColumn& listed) { return listed.column == column; });
  };
  return column == temperature.column || column == pressure.column || in(phase1) || in(phase2) || in(vapour);
}

const std::string& column_property(const MixtureTableRecord& table, int column) {
  return column_text(table.properties, column);
}
const std::string& column_phase(const MixtureTableRecord& table, int column) { return column_text(table.phases, column); }
const std::string& column_unit(const MixtureTableRecord& table, int column) { return column_text(table.units, column); }

DeviationMode column_deviation_mode(Log& log, const MixtureTableRecord& table, int column) {
  if (!table.errorUnits) return DeviationMode::None;
  return check_error_unit(log, table, column_property(table, column), column_unit(table, column), column + 1);
}

bool is_mixture_table(const MixtureTableRecord& table) {
  return table.properties && table.propertyCount > 0 && !column_property(table, 0).empty();
}

// Columns are taken in table order, which decides which composition unit sets the table's setting,
// which T or P column is kept and which component each listed column stands for. Columns of other
// kinds are passed over without a message.
std::optional<MixtureColumnPlan> classify_mixture_columns(Log& log, const MixtureTableRecord& table) {
  MixtureColumnPlan plan;
  for (int column = 0; column < table.propertyCount; ++column) {
    const char* kind = column_kind(variable_table(), column_property(table, column));
    if (!kind) continue;
    std::string_view name(kind);
    if (plan.take(log, table, column, name)) continue;
    if (name != "X" && name != "Y") continue;
    std::vector<ListedColumn>* list = name == "X" ? liquid_list(table, column, plan) : &plan.vapour;
    if (!list) {
      // An X of another phase is not looked at: the simulator's compositions
      // are those of the vapour (Y) and of up to two liquids.
      log.warning("Property <%s> of column %d of phase <%s> is not a liquid composition (L, L1 or L2) - not written",
                  column_property(table, column), column + 1, column_phase(table, column));
      continue;
    }
    ListedColumn listed;
    switch (take_composition_column(log, table, column, plan.compositionSetting, listed)) {
      case CompositionFit::Listed: list->push_back(listed); break;
      case CompositionFit::NotListed: break;
      // Ends the whole classification at once, so the columns after this one are neither checked
      // nor reported.
      case CompositionFit::OtherBasis: return std::nullopt;
    }
  }
  if (!plan.check_present(log)) return std::nullopt;
  // Needs the finished lists, hence after the loop. T, P, one liquid list and Y columns give
  // "TPXY"; a table of state LLE with only T and L1 columns gives "TXX", since both liquid lists
  // are named there even if one is empty.
  plan.systemDef = plan.letters() + std::string(named_liquid_lists(plan, table.state).size(), 'X');
  if (!plan.vapour.empty()) plan.systemDef += "Y";
  bool both = !plan.phase1.empty() && !plan.phase2.empty();
  // Refused columns count in both sizes because they hold a place. One empty list is no difference
  // here.
  if (both && plan.phase1.size() != plan.phase2.size()) {
    log.error("NO of X-Values for phases differ - no DATA GROUP written");
    return std::nullopt;
  }
  return plan;
}

// The result points into plan, so the plan must outlive it and stay where it is. Under LLE one of
// the two lists may be empty; append_block_slots can still fill its block with stars.
std::vector<const std::vector<ListedColumn>*> named_liquid_lists(const MixtureColumnPlan& plan,
                                                                 const std::string& state) {
  bool one = !plan.phase1.empty();
  bool two = !plan.phase2.empty();
  if ((one && two) || ((one || two) && state == "LLE")) return {&plan.phase1, &plan.phase2};
  if (one) return {&plan.phase1};
  if (two) return {&plan.phase2};
  return {};
}

PropertyClass mixture_property_class(std::string_view simulatorName) {
  if (listed(std::begin(kLiquidProperties), std::end(kLiquidProperties), simulatorName)) {
    return PropertyClass::Liquid;
  }
  if (listed(std::begin(kVapourProperties), std::end(kVapourProperties), simulatorName)) {
    return PropertyClass::Vapour;
  }
  return PropertyClass::Plain;
}

// With size 2 and one listed column, fill gives the column and a star, and without fill the column
// alone. Columns past size are dropped here without a message; warn_columns_past_blocks reports
// them.
void append_block_slots(std::vector<RowSlot>& slots, const std::vector<ListedColumn>& columns, int size, bool fill) {
  for (int k = 0; k < size; ++k) {
    if (static_cast<size_t>(k) < columns.size()) {
      slots.push_back(listed_slot(columns[static_cast<size_t>(k)]));
    } else if (fill) {
      slots.push_back(filler_slot());
    }
  }
}

std::vector<WrittenDeviations> written_deviations(const std::vector<RowSlot>& slots) {
  std::vector<WrittenDeviations> written;
  for (const RowSlot& slot : slots) {
    if (slot.column >= 0) written.push_back({slot.column, slot.mode});
  }
  return written;
}

// The fields of the slots put together in place, in room for the longest
// field of each; write_field(p, slot) writes one and gives its end.
template <class WriteField>
void append_slot_fields(std::string& line, const std::vector<RowSlot>& slots, WriteField write_field) {
  // The line is first grown to the longest possible size and cut back to what was written.
  // write_field gets a pointer into the line, so it must not change the line's length itself.
  // Without slots the line stays as it was.
  size_t start = line.size();
  line.resize(start + slots.size() * kFieldSize);
  char* p = &line[start];
  for (const RowSlot& slot : slots) p = write_field(p, slot);
  line.resize(static_cast<size_t>(p - line.data()));
}

std::string_view data_slot_text(char* buf, const MixtureTableRecord& table, int row, const RowSlot& slot) {
  // A missing value takes the slot's own text, which need not be a star, so value_text is reached
  // only with a real number.
  if (slot.column < 0 || is_missing(table.value(row, slot.column))) return slot.text;
  return value_text(buf, table.value(row, slot.column), slot.factor);
}

std::string_view deviation_slot_text(char* buf, const MixtureTableRecord& table, int row, const RowSlot& slot) {
  // The slot's filler text is for data lines only; in a deviation line a filler with text "0" is
  // still a star.
  if (slot.column < 0) return "*";
  return error_text(buf, slot.mode, table.error_at(row, slot.column), slot.factor);
}

void append_data_slots(std::string& line, const MixtureTableRecord& table, int row,
                       const std::vector<RowSlot>& slots) {
  append_slot_fields(line, slots, [&](char* p, const RowSlot& slot) {
    // The text is built at p + 1, just behind the field's leading blank, where write_text_field
    // finds it and need not copy it.
    return write_text_field(p, data_slot_text(p + 1, table, row, slot));
  });
}

void append_deviation_slots(std::string& line, const MixtureTableRecord& table, int row,
                            const std::vector<RowSlot>& slots) {
  append_slot_fields(line, slots, [&](char* p, const RowSlot& slot) {
    return write_text_field(p, deviation_slot_text(p + 1, table, row, slot));
  });
}

void mixture_data_line(const MixtureTableRecord& table, int row, const std::vector<RowSlot>& slots,
                       std::string& line) {
  // assign replaces the old text, so one string can serve for all rows of a table.
  line.assign("  DATA    ");
  append_row_number(line, row + 1);
  append_data_slots(line, table, row, slots);
  line += '\n';
}

void mixture_deviation_text(const MixtureTableRecord& table, int row, const std::vector<RowSlot>& slots,
                            std::string& text) {
  text.clear();
  append_deviation_slots(text, table, row, slots);
}

bool same_slot_errors(const MixtureTableRecord& table, int a, int b, const std::vector<RowSlot>& slots) {
  for (const RowSlot& slot : slots) {
    // Compared bit for bit because 0 and -0 give different texts: an absolute error of 0 is
    // written as a number, -0 as a star. Filler slots are skipped, as their star is the same in
    // every row.
    if (slot.column >= 0 && !same_number(table.error_at(a, slot.column), table.error_at(b, slot.column))) {
      return false;
    }
  }
  return true;
}

std::vector<char> deviation_change_rows(const MixtureTableRecord& table, const std::vector<RowSlot>& slots) {
  // Row texts are put together only where the errors differ from those of the last written row.
  // Different errors can still give the same text, for instance two negative ones that both become
  // stars, and such a row is not marked.
  return mark_deviation_changes(
      table.rowCount, table.errorUnits.has_value(),
      [&](int a, int b) { return same_slot_errors(table, a, b, slots); },
      [&](int r, std::string& text) { mixture_deviation_text(table, r, slots, text); });
}

void warn_columns_past_blocks(Log& log, const MixtureTableRecord& table, std::initializer_list<ListedBlock> blocks) {
  std::vector<int> past;
  for (const ListedBlock& block : blocks) {
    // Starts at the first column without a place: in a table of two components a block has size 1,
    // so the second X column of a list is reported.
    for (size_t k = block.size; k < block.columns.size(); ++k) {
      if (!block.columns[k].refused) past.push_back(block.columns[k].column);
    }
  }
  // The blocks were gone through one after the other, so the columns have to be sorted to be
  // reported in table order.
  std::sort(past.begin(), past.end());
  for (int column : past) {
    log.warning("Property <%s> of column %d has no place in a TABLE of %d component(s) - not written",
                column_property(table, column), column + 1, static_cast<int>(table_components(table).size()));
  }
}

void warn_compositions_past_blocks(Log& log, const MixtureTableRecord& table, const MixtureColumnPlan& plan) {
  size_t size = composition_block_size(table);
  warn_columns_past_blocks(log, table, {{plan.phase1, size}, {plan.phase2, size}, {plan.vapour, size}});
}

void warn_no_place_in_record(Log& log, const MixtureTableRecord& table, int column) {
  log.warning("Property <%s> of column %d has no place in a record of STATE <%s> - not written",
              column_property(table, column), column + 1, table.state);
}

size_t composition_block_size(const MixtureTableRecord& table) {
  size_t components = table_components(table).size();
  // The size is unsigned, so without this test a table without components would wrap round to a
  // huge block instead of 0.
  return components > 0 ? components - 1 : 0;
}

bool check_components(Log& log, const MixtureTableRecord& table) {
  // Covers both a table without a component list and one whose list is empty, as table_components
  // gives an empty list for either.
  if (!table_components(table).empty()) return true;
  log.error("No components given in TABLE - no DATA GROUP written");
  return false;
}

const std::vector<ComponentRecord*>& table_components(const MixtureTableRecord& table) {
  return table.components ? *table.components : kNoComponents;
}

}  // namespace velgrin
