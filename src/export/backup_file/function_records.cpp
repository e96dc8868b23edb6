// The temperature-dependent parameter records built from FUNCTION blocks: one
// "T-DEPENDENT" record per usable block. The coefficients are written as
// read, under the simulator's name of their unit; the simulator converts them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "export/common/write_context.h"
#include "text/text.h"
#include "units/unit_categories.h"
#include "units/units.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/common/pure_table_columns.h"

namespace velgrin {
namespace {

struct FunctionParameterRow {
  const char* property;   // PPDX property name
  char phase;             // ' ': any phase
  const char* parameter;  // simulator parameter name
  int category;           // unit category of the property
  const char* unitLabel;  // the parameter's unit in the simulator's SI set
  int elementCount;       // NEL; the last two elements are the temperature limits
};

constexpr FunctionParameterRow kPolynomRows[] = {
    {"PVL", ' ', "PLPO", kPressure, "N/sqm", 12},
    {"HLV", ' ', "DHVLPO", kMoleEnthalpy, "J/kmol", 12},
    {"CPIG", ' ', "CPIGPO", kMoleHeatCapacity, "J/kmol-K", 12},
    {"CPL", ' ', "CPLPO", kMoleHeatCapacity, "J/kmol-K", 12},
    {"CPS", ' ', "CPSPO", kMoleHeatCapacity, "J/kmol-K", 12},
    {"CP", 'L', "CPLPO", kMoleHeatCapacity, "J/kmol-K", 12},
    {"CP", 'S', "CPSPO", kMoleHeatCapacity, "J/kmol-K", 12},
    {"VOL", 'L', "VLPO", kMoleVolume, "cum/kmol", 12},
    {"VOS", ' ', "VSPO", kMoleVolume, "cum/kmol", 12},
    {"VOL", 'S', "VSPO", kMoleVolume, "cum/kmol", 12},
    {"VISV", ' ', "MUVPO", kViscosity, "N-sec/sqm", 12},
    {"VISL", ' ', "MULPO", kViscosity, "N-sec/sqm", 12},
    {"VIS", 'V', "MUVPO", kViscosity, "N-sec/sqm", 12},
    {"VIS", 'L', "MULPO", kViscosity, "N-sec/sqm", 12},
    {"KV", ' ', "KVPO", kThermalConductivity, "Watt/m-K", 12},
    {"KL", ' ', "KLPO", kThermalConductivity, "Watt/m-K", 12},
    {"K", 'V', "KVPO", kThermalConductivity, "Watt/m-K", 12},
    {"K", 'L', "KLPO", kThermalConductivity, "Watt/m-K", 12},
    {"SFTN", ' ', "SIGPO", kSurfaceTension, "N/m", 12},
};

constexpr FunctionParameterRow kExantoineRows[] = {
    {"PVL", ' ', "PLXANT", kPressure, "N/sqm", 9},
};

constexpr FunctionParameterRow kWagnerRows[] = {
    {"PVL", ' ', "WAGNER", kPressure, "N/sqm", 6},
};

constexpr FunctionParameterRow kSutherlandRows[] = {
    {"VISV", ' ', "MUVSUT", kViscosity, "N-sec/sqm", 4},
    {"VIS", 'V', "MUVSUT", kViscosity, "N-sec/sqm", 4},
};

constexpr FunctionParameterRow kRackettRows[] = {
    {"DENL", ' ', "DNLDIP", kMoleDensity, "kmol/cum", 7},
    {"DEN", 'L', "DNLDIP", kMoleDensity, "kmol/cum", 7},
};

constexpr FunctionParameterRow kCpl1Rows[] = {
    {"CPL", ' ', "CPLIKC", kMoleHeatCapacity, "J/kmol-K", 7},
    {"CP", 'L', "CPLIKC", kMoleHeatCapacity, "J/kmol-K", 7},
};

constexpr FunctionParameterRow kVis1Rows[] = {
    {"VISL", ' ', "MULIKC", kViscosity, "N-sec/sqm", 5},
    {"VIS", 'L', "MULIKC", kViscosity, "N-sec/sqm", 5},
};

constexpr FunctionParameterRow kAlyleeRows[] = {
    {"CPIG", ' ', "CPIGDP", kMoleHeatCapacity, "J/kmol-K", 7},
};

constexpr FunctionParameterRow kDip4Rows[] = {
    {"HLV", ' ', "DHVLDP", kMoleEnthalpy, "J/kmol", 7},
    {"SFTN", ' ', "SIGDIP", kSurfaceTension, "N/m", 7},
};

constexpr FunctionParameterRow kDip5Rows[] = {
    {"VISV", ' ', "MUVDIP", kViscosity, "N-sec/sqm", 7},
    {"VIS", 'V', "MUVDIP", kViscosity, "N-sec/sqm", 7},
    {"KV", ' ', "KVDIP", kThermalConductivity, "Watt/m-K", 7},
    {"K", 'V', "KVDIP", kThermalConductivity, "Watt/m-K", 7},
};

struct FunctionParameterTable {
  const char* function;  // as the function table spells it; named in the messages
  const FunctionParameterRow* rows;
  std::size_t size;
  // VOL without a PHASE line is the liquid volume in this table only.
  bool volWithoutPhaseIsLiquid;

  const FunctionParameterRow* begin() const { return rows; }
  const FunctionParameterRow* end() const { return rows + size; }
};

template <std::size_t N>
constexpr FunctionParameterTable parameter_table(const char* function, const FunctionParameterRow (&rows)[N],
                                                 bool volWithoutPhaseIsLiquid = false) {
  return {function, rows, N, volWithoutPhaseIsLiquid};
}

// By function number, from 1.
constexpr FunctionParameterTable kParameterTables[] = {
    parameter_table("POLYNOM", kPolynomRows, true),
    parameter_table("EXANTOINE", kExantoineRows),
    parameter_table("WAGNER", kWagnerRows),
    parameter_table("SUTHERLAND", kSutherlandRows),
    parameter_table("RACKETT", kRackettRows),
    parameter_table("CPL1", kCpl1Rows),
    parameter_table("VIS1", kVis1Rows),
    parameter_table("ALYLEE", kAlyleeRows),
    parameter_table("DIP4", kDip4Rows),
    parameter_table("DIP5", kDip5Rows),
};

constexpr std::size_t kTableCount = sizeof(kParameterTables) / sizeof(kParameterTables[0]);

// The output IDs for which each row's parameter was written in this pass, one
// set per row of every table. Every component is checked, however many a row
// has seen, so that no component gets a parameter twice.
class WrittenComponents {
 public:
  WrittenComponents() {
    for (std::size_t t = 0; t < kTableCount; ++t) sets_[t].resize(kParameterTables[t].size);
  }
  // false when the row already holds the ID.
  bool add(const FunctionParameterTable& table, const FunctionParameterRow& row, const std::string& id) {
    auto& rows = sets_[static_cast<std::size_t>(&table - kParameterTables)];
    return rows[static_cast<std::size_t>(&row - table.rows)].insert(id).second;
  }

 private:
  std::array<std::vector<std::unordered_set<std::string>>, kTableCount> sets_;
};

// The parameter that a block's result property gives.
struct AcceptedParameter {
  const FunctionParameterRow* row = nullptr;
  int unitRow = -1;
  std::string dataUnit;  // the simulator's name of the coefficients' unit
};

int property_count(const FunctionRecord& record) {
  if (!record.properties) return 0;
  int stored = static_cast<int>(record.properties->size());
  return record.propertyCount < stored ? record.propertyCount : stored;
}

const VocabularyRow* find_function(std::string_view name) {
  for (const VocabularyRow& row : function_table()) {
    if (iequals(row.ppdxName, name)) return &row;
  }
  return nullptr;
}

// The parameter table of a supported function, or none.
const FunctionParameterTable* supported_table(const VocabularyRow* function) {
  if (!function || !function->simulatorName) return nullptr;
  if (function->number < 1 || static_cast<std::size_t>(function->number) > kTableCount) return nullptr;
  return &kParameterTables[function->number - 1];
}

void report_unit_refused(Log& log, std::string_view unit, std::string_view property, std::string_view function) {
  log.error("Unit <%s> for property <%s> in FUNCTION %s is not supported by Corvane - no Data written.", unit,
            property, function);
}

// Checks the units of the temperature properties and gives the temperature
// unit as written. false when the block is to be skipped.
bool scan_temperature(Log& log, UnitCache& units, const FunctionRecord& record, std::string& temperatureUnit) {
  int counted = 0;
  bool accepted = false;
  for (int i = 0; i < property_count(record); ++i) {
    std::string_view property = column_text(record.properties, i);
    if (!is_temperature_column(property)) continue;
    ++counted;
    std::string_view unit = column_text(record.units, i);
    if (!units.function_unit_known(unit, kTemperature)) {
      report_unit_refused(log, unit, property, record.function);
      break;
    }
    accepted = true;
    temperatureUnit.assign(unit);
  }
  return counted == 0 || accepted;
}

bool phase_fits(const FunctionParameterTable& table, const FunctionParameterRow& row, const FunctionRecord& record,
                int position) {
  if (row.phase == ' ') return true;
  if (record.phases) {
    std::string_view phase = column_text(record.phases, position);
    return !phase.empty() && phase[0] == row.phase;
  }
  return table.volWithoutPhaseIsLiquid && std::string_view(row.property) == "VOL";
}

const FunctionParameterRow* find_parameter_row(const FunctionParameterTable& table, const FunctionRecord& record,
                                               int position) {
  std::string_view property = column_text(record.properties, position);
  for (const FunctionParameterRow& row : table) {
    if (iequals(row.property, property) && phase_fits(table, row, record, position)) return &row;
  }
  return nullptr;
}

enum class Choice { Accepted, Skipped, NoResultProperty };

// The first property other than "T" is the result property; it alone decides.
Choice choose_parameter(WriteContext& context, const FunctionRecord& record, const FunctionParameterTable& table,
                        WrittenComponents& written, AcceptedParameter& accepted) {
  for (int i = 0; i < property_count(record); ++i) {
    std::string_view property = column_text(record.properties, i);
    if (property == "T") continue;
    const FunctionParameterRow* row = find_parameter_row(table, record, i);
    if (!row) {
      context.log.error("Property <%s> in FUNCTION %s is not supported by Corvane - no Data written.", property,
                    table.function);
      return Choice::Skipped;
    }
    std::string_view unit = column_text(record.units, i);
    if (!context.units.function_unit_known(unit, row->category)) {
      report_unit_refused(context.log, unit, property, table.function);
      return Choice::Skipped;
    }
    if (!record.component) {
      context.log.error("No component given in FUNCTION <%s> - no Data written.", record.function);
      return Choice::Skipped;
    }
    if (!written.add(table, *row, record.component->outputId)) {
      context.log.error(
          "Parameters <%s> for Component <%s> were duplicate in FUNCTION %s - no Data written for the second Data.",
          row->parameter, record.component->outputId, table.function);
      return Choice::Skipped;
    }
    accepted.row = row;
    accepted.unitRow = category_unit_row(row->category);
    accepted.dataUnit = context.units.translated_name(unit);
    return Choice::Accepted;
  }
  return Choice::NoResultProperty;
}

// false, with the message, when the coefficients do not fit the parameter.
bool coefficients_fit(Log& log, const FunctionRecord& record, const FunctionParameterRow& row) {
  if (!record.coefficients || record.coefficients->empty()) {
    log.error("No coefficients entry for Function <%s> - no Data written.", record.function);
    return false;
  }
  if (static_cast<int>(record.coefficients->size()) > row.elementCount - 2) {
    log.error("Number of coefficients of PPDX Function <%s> is more than CORVANE function <%s> - no Data written.",
              record.function, row.parameter);
    return false;
  }
  return true;
}

// Element k of NEL: two to a line, odd ones open a line, the last closes the
// record. " UVAL%d = %-11G <0> <0>", then " \\ \n" after the last, " \n"
// after an even one; a filler element is a bare zero. Put together in place,
// as a file may hold many blocks.
void write_element(Output& out, int k, std::optional<double> value, bool last) {
  constexpr std::string_view kName = " UVAL";
  constexpr std::string_view kEquals = " = ";
  constexpr size_t kNumberSize = 12;
  constexpr size_t kFieldWidth = 11;
  std::string_view tail = last ? " <0> <0> \\ \n" : k % 2 == 1 ? " <0> <0>" : " <0> <0> \n";
  out.put_in_place(kName.size() + kNumberSize + kEquals.size() + kGBufferSize + tail.size(), [&](char* p) {
    p = std::copy(kName.begin(), kName.end(), p);
    p = std::to_chars(p, p + kNumberSize, k).ptr;
    p = std::copy(kEquals.begin(), kEquals.end(), p);
    if (value) {
      size_t length = write_g(p, *value);
      p = length < kFieldWidth ? std::fill_n(p + length, kFieldWidth - length, ' ') : p + length;
    } else {
      *p++ = '0';
    }
    return std::copy(tail.begin(), tail.end(), p);
  });
}

std::optional<double> first_bound(const std::optional<std::vector<double>>& bounds) {
  if (!bounds || bounds->empty()) return std::nullopt;
  return bounds->front();
}

void write_record(Output& out, const FunctionRecord& record, const AcceptedParameter& accepted,
                  const std::string& temperatureUnit) {
  const FunctionParameterRow& row = *accepted.row;
  const ComponentRecord& component = *record.component;

  // The record's lines, each format read once for all its arguments.
  out.print("? PROPERTIES PARAMETERS UNARY \"T-DEPENDENT\" \"%s-1\" ? "
            " ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = %s"
            " SETNO = 1 UNITROW = %2i \n"
            " UNITLABEL = \"%s\""
            " TUNITROW = 22 TUNITLABEL = K NEL = %2i \\ \n",
            row.parameter, row.parameter, accepted.unitRow, row.unitLabel, row.elementCount);
  out.print("\\ PVAL PARAMNAME2 = %s"
            " CID = %s"
            " UNITROW2 = %2i \n"
            " UNITLABEL2 = \"%s\""
            " TUNITROW2 = 22 TUNITLABEL2 = %s NEL2 = %2i \n",
            row.parameter, component.outputId, accepted.unitRow, accepted.dataUnit, temperatureUnit,
            row.elementCount);

  const std::vector<double>& coefficients = *record.coefficients;
  int nel = row.elementCount;
  for (int k = 1; k <= nel - 2; ++k) {
    std::optional<double> value;
    if (static_cast<std::size_t>(k) <= coefficients.size()) value = coefficients[static_cast<std::size_t>(k - 1)];
    write_element(out, k, value, false);
  }
  write_element(out, nel - 1, first_bound(record.lowerBounds), false);
  write_element(out, nel, first_bound(record.upperBounds), true);
}

// false: the block gives no record.
bool write_function_record(WriteContext& context, Output& out, const FunctionRecord& record, WrittenComponents& written) {
  const VocabularyRow* function = find_function(record.function);
  const FunctionParameterTable* table = supported_table(function);
  if (!table) {
    context.log.error("Sorry! Function <%s> is not supported by Corvane yet!", function ? function->ppdxName : "");
    return false;
  }
  std::string temperatureUnit;
  if (!scan_temperature(context.log, context.units, record, temperatureUnit)) return false;
  AcceptedParameter accepted;
  Choice choice = choose_parameter(context, record, *table, written, accepted);
  if (choice == Choice::NoResultProperty) {
    context.log.warning("No property other than T given in FUNCTION <%s> - no Data written.", record.function);
  }
  if (choice != Choice::Accepted) return false;
  // A refused block below keeps its component in the written list.
  if (!coefficients_fit(context.log, record, *accepted.row)) return false;
  write_record(out, record, accepted, temperatureUnit);
  return true;
}

}  // namespace

void write_function_records(WriteContext& context, Output& out) {
  // Fresh for every pass, so every export starts with empty lists.
  WrittenComponents written;
  for (const FunctionRecord& record : context.store.functions) {
    LogLineScope at(context.log, record.line);
    if (!write_function_record(context, out, record, written)) context.log.left_out(RecordKind::Correlation, &record);
  }
}

}  // namespace velgrin
