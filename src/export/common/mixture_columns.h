// The column plan of a mixture table: which columns hold the temperature,
// the pressure and the compositions, with their unit settings and deviation
// modes, and the SYSTEM-DEF text they give. Both output forms classify a
// table the same way; the row helpers below write the STD-DEV and DATA lines
// that both forms build from it.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "units/vocabulary.h"
#include "export/common/data_fields.h"
#include "export/common/negative_deviations.h"

namespace velgrin {

class Log;

// A state column (temperature or pressure) with its unit and the deviation
// mode of its own error unit.
struct StateColumn {
  int column = -1;  // counted from 0; -1: none
  std::string setting;
  double factor = 1.0;
  DeviationMode mode = DeviationMode::None;
  bool present() const { return column >= 0; }
};

// The temperature and pressure columns of a table.
struct StateColumns {
  StateColumn temperature;
  StateColumn pressure;
  int acceptedTemperatures = 0;
  int acceptedPressures = 0;

  // Takes a column of the kind T or P: the last one whose unit is accepted
  // is the table's, and an earlier accepted one is reported as not written.
  // The error unit of every one of them is checked, also of one whose unit
  // is refused. False for any other kind.
  bool take(Log& log, const MixtureTableRecord& table, int column, std::string_view kind);
  // "TP", "T" or "P"; empty without both.
  std::string letters() const;
  // A table without either cannot be written; false, with the error.
  bool check_present(Log& log) const;
};

// A column of a composition or value list, with what its values need: the
// factor into the list's unit, and the deviation mode of its own error unit.
// A refused column keeps its place in the list, every entry of it a star.
struct ListedColumn {
  int column = -1;  // counted from 0
  double factor = 1.0;
  DeviationMode mode = DeviationMode::None;
  bool refused = false;
};

// The column numbers of a list, in order.
std::vector<int> listed_numbers(const std::vector<ListedColumn>& list);

struct MixtureColumnPlan : StateColumns {
  std::optional<std::string> compositionSetting;
  std::vector<ListedColumn> phase1;  // X columns of phase L1 or L (any X without phases)
  std::vector<ListedColumn> phase2;  // X columns of phase L2
  std::vector<ListedColumn> vapour;  // Y columns
  std::string systemDef;

  int used_count() const {
    return acceptedTemperatures + acceptedPressures + static_cast<int>(phase1.size() + phase2.size() + vapour.size());
  }
  // The temperature column, the pressure column and the listed columns.
  bool is_state_or_composition(int column) const;
};

// A record without column names, or with an empty first one, is no table.
bool is_mixture_table(const MixtureTableRecord& table);

// Classifies the columns; logs and gives none when the table must be skipped.
std::optional<MixtureColumnPlan> classify_mixture_columns(Log& log, const MixtureTableRecord& table);

// The simulator name of the row of a variable table that names a column,
// compared without regard to case, or none.
const char* column_kind(const VocabularyTable& variables, std::string_view property);

// The column's unit setting in the category, with its factor; none, after
// the unit warning, when the category does not list the unit.
std::optional<std::string> column_unit_setting(Log& log, const MixtureTableRecord& table, int column, int category,
                                               double& factor);

// The first column of a kind whose unit is in the category sets the unit of
// the kind; false, with the unit warning, while a column's unit is refused.
bool accept_first_unit(Log& log, const MixtureTableRecord& table, int column, int category,
                       std::optional<std::string>& setting, double& factor);

// How a composition column fits the setting of its table's compositions.
enum class CompositionFit { Listed, NotListed, OtherBasis };

// The first composition column whose unit the category lists fixes the
// setting of the table's compositions; a column before it is not listed
// (NotListed, after the unit warning). Every listed column, the first
// too, is converted into that setting by its own unit's factor: of the same
// setting text or the other form of the same basis (per cent against
// fraction). A refused unit gives a place of stars after the unit warning.
// One of the other basis (mass against mole) cannot be converted without
// molar masses: OtherBasis, after the error, and the table is left out.
// listed gets the column's factor and deviation mode.
CompositionFit take_composition_column(Log& log, const MixtureTableRecord& table, int column,
                                       std::optional<std::string>& setting, ListedColumn& listed);

// The texts of column i (from 0), empty where the table has none.
const std::string& column_property(const MixtureTableRecord& table, int column);
const std::string& column_phase(const MixtureTableRecord& table, int column);
const std::string& column_unit(const MixtureTableRecord& table, int column);

// The deviation mode of a column, taken only when the table has error units.
DeviationMode column_deviation_mode(Log& log, const MixtureTableRecord& table, int column);

// The liquid composition lists whose blocks the SYSTEM-DEF names, one X
// each: both phases when both are filled or the state is exactly LLE, else
// the one that is filled, or none.
std::vector<const std::vector<ListedColumn>*> named_liquid_lists(const MixtureColumnPlan& plan,
                                                                 const std::string& state);

enum class PropertyClass { Plain, Liquid, Vapour };
PropertyClass mixture_property_class(std::string_view simulatorName);

// The property column of a data group or record.
struct MixtureProperty {
  int column = -1;
  const char* simulatorName = nullptr;
  std::optional<std::string> setting;  // none for a property without unit
  double factor = 1.0;
  DeviationMode mode = DeviationMode::None;
  PropertyClass propertyClass = PropertyClass::Plain;
};

// One entry of a STD-DEV or DATA line: a column's value or deviation, or a
// filler text.
struct RowSlot {
  int column = -1;     // -1: a filler
  double factor = 1.0;  // applied to data values and absolute deviations
  DeviationMode mode = DeviationMode::None;
  // The filler, and the text of a missing data value when there is a column.
  const char* text = "*";
};

inline RowSlot column_slot(int column, double factor, DeviationMode mode) { return {column, factor, mode, "*"}; }
inline RowSlot filler_slot(const char* text = "*") { return {-1, 1.0, DeviationMode::None, text}; }
inline RowSlot state_slot(const StateColumn& state) { return column_slot(state.column, state.factor, state.mode); }
// A refused column's place holds a star.
inline RowSlot listed_slot(const ListedColumn& listed) {
  return listed.refused ? filler_slot() : column_slot(listed.column, listed.factor, listed.mode);
}

// The text of a slot's field in row r without its blanks, written into buf
// (kFieldTextSize characters) unless it is a filler's: a value as data, or
// a deviation, where a filler or a missing deviation is a star.
std::string_view data_slot_text(char* buf, const MixtureTableRecord& table, int row, const RowSlot& slot);
std::string_view deviation_slot_text(char* buf, const MixtureTableRecord& table, int row, const RowSlot& slot);

// The fields of those texts for row r, each after a blank.
void append_data_slots(std::string& line, const MixtureTableRecord& table, int row,
                       const std::vector<RowSlot>& slots);
void append_deviation_slots(std::string& line, const MixtureTableRecord& table, int row,
                            const std::vector<RowSlot>& slots);

// A composition block of up to size entries: the listed columns in order,
// then fillers where fill is set.
void append_block_slots(std::vector<RowSlot>& slots, const std::vector<ListedColumn>& columns, int size, bool fill);

// The columns whose deviations the slots write.
std::vector<WrittenDeviations> written_deviations(const std::vector<RowSlot>& slots);

// The entries of the two lines of a row, in their order.
struct RowLayout {
  std::vector<RowSlot> data;
  std::vector<RowSlot> deviation;
};

// Into line: "  DATA    %2i" and the values of row r (from 0), ended by a
// line end.
void mixture_data_line(const MixtureTableRecord& table, int row, const std::vector<RowSlot>& slots,
                       std::string& line);
// Into text: the deviations of row r, each after a blank.
void mixture_deviation_text(const MixtureTableRecord& table, int row, const std::vector<RowSlot>& slots,
                            std::string& text);
// Rows a and b have the same errors in the slots' columns.
bool same_slot_errors(const MixtureTableRecord& table, int a, int b, const std::vector<RowSlot>& slots);
// The rows that write their deviations, marked (mark_deviation_changes).
std::vector<char> deviation_change_rows(const MixtureTableRecord& table, const std::vector<RowSlot>& slots);

// A block of a line holds one position per component but the last (a
// composition) or per component (a Henry constant or activity coefficient):
// size listed columns of the list. Warns, in column order, of each listed
// column past them, which no line has a place for; refused columns have
// their own warning.
struct ListedBlock {
  const std::vector<ListedColumn>& columns;
  size_t size;
};
void warn_columns_past_blocks(Log& log, const MixtureTableRecord& table, std::initializer_list<ListedBlock> blocks);
// The same for the composition lists of a table that is written.
void warn_compositions_past_blocks(Log& log, const MixtureTableRecord& table, const MixtureColumnPlan& plan);

// A column that the record of the table's STATE names no place for is not
// written.
void warn_no_place_in_record(Log& log, const MixtureTableRecord& table, int column);

// The size of a composition block: the components but the last.
size_t composition_block_size(const MixtureTableRecord& table);

// A table without components cannot be written; false, with the error.
bool check_components(Log& log, const MixtureTableRecord& table);

// The components of a table, in table order (none when it has none).
const std::vector<ComponentRecord*>& table_components(const MixtureTableRecord& table);

}  // namespace velgrin
