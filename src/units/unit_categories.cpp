#include "units/unit_categories.h"

#include "text/format.h"
#include "text/text.h"
#include "units/units.h"

namespace velgrin {
namespace {

struct UnitCategoryRow {
  int number;
  const char* name;
  const char* units[20];  // in order, closed by the first null
  int unitRow;
};

// A category without unit names accepts nothing. The viscosity unit
// MN-SEC-SQM is spelt so here, MN-SEC/SQM in the FUNCTION table.
constexpr UnitCategoryRow kUnitCategories[] = {
    {1, "ANGLE", {"RAD", "DEG"}, 32},
    {2, "AREA", {"SQM", "SQFT", "SQIN2", "SQMILE"}, 1},
    {3, "DIFFUSIVITY", {"SQM/SEC", "SQFT/HR"}, 4},
    {4, "DIPOLEMOMENT", {"(J/CUM)**.5", "(BTU/CUFT)**.5", "DEBYE", "(KJ/CUM)**.5"}, 45},
    {5, "ELEC-POWER", {"WATT", "KW"}, 47},
    {6, "ENTHALPY-FLOW", {"WATT", "BTU/HR", "CAL/SEC", "J/SEC", "GJ/SEC", "KCAL/HR", "PCU/HR", "KJ/SEC", "KW"}, 13},
    {7, "FORCE", {"NEWTON", "LBF", "DYNE"}, 14},
    {8, "FREQUENCY", {"HZ", "RPM", "RAD/SEC"}, 28},
    {9, "HEAT", {"J", "BTU", "CAL", "KCAL", "PCU", "KJ"}, 53},
    {10, "HEAT-TRANS-COEF", {"WATT/SQM-K", "BTU/HR-SQFT-R"}, 16},
    {11, "LENGTH", {}, 17},
    {12, "MASS", {}, 18},
    {13, "MASS-DENSITY", {"KG/CUM", "LB/CUFT", "GM/CC", "LB/GAL"}, 38},
    {14, "MOLE-DENSITY", {"KMOL/CUM", "LBMOL/CUFT", "MOL/CC", "LBMOL/GAL", "MOL/L"}, 37},
    {15, "MOLE-ENTHALPY", {"J/KMOL", "BTU/LBMOL", "CAL/MOL", "KCAL/MOL", "KCAL/KMOL", "PCU/LBMOL", "KJ/KMOL", "J/MOL"}, 39},
    {16, "MOLE-ENTROPY", {"J/KMOL-K", "BTU/LBMOL-R", "CAL/MOL-K", "KCAL/MOL-K", "KJ/KMOL-K"}, 41},
    {17, "MOLE-FLOW", {}, 11},
    {18, "MOLE-HEAT-CAPACITY", {"J/KMOL-K", "BTU/LBMOL-R", "CAL/MOL-K", "KCAL/MOL-K", "PCU/LBMOL-K", "KJ/KMOL-K"}, 15},
    {19, "MOLE-VOLUME", {"CUM/KMOL", "CUFT/LBMOL", "CC/MOL"}, 43},
    {20, "MOLES", {}, 51},
    {21, "POWER", {}, 19},
    {22, "PRESSURE", {"N/SQM", "PSI", "ATM", "LBF/SQFT", "BAR", "TORR", "IN-WATER", "KG/SQCM", "MMHG", "KPA"}, 20},
    {23, "SOLUPARAM", {}, 46},
    {24, "SURFACE-TENSION", {"N/M", "DYNE/CM", "LBF/FT", "MN/M"}, 21},
    {25, "TEMPERATURE", {"K", "F", "C", "R"}, 22},
    {26, "THERMAL-CONDUCTIVITY", {"WATT/M-K", "BTU-FT/HR-SQFT-R", "KCAL-M/HR-SQM-K", "BTU-IN/HR-SQFT-R", "CAL-CM/SEC-SQCM-K", "KW/M-K"}, 23},
    {27, "TIME", {}, 24},
    {28, "VELOCITY", {}, 25},
    {29, "VISCOSITY", {"N-SEC/SQM", "CP", "LB/FT-HR", "MN-SEC-SQM"}, 26},
    {30, "VOLUME", {}, 27},
    {31, "WORK", {}, 52},
    {32, "COMPOSITION", {"MOLE-FRAC", "MASS-FRAC", "MOLE-PCT", "MASS-PCT"}, 2},
    {33, "DIMENSIONLES", {"-"}, 44},
};

struct FunctionUnitCategoryRow {
  int number;
  const char* name;
  const char* units[40];
};

// The categories FUNCTION data can use, with the longer unit lists of data
// written unconverted. Unit rows are those of kUnitCategories.
constexpr FunctionUnitCategoryRow kFunctionUnitCategories[] = {
    {14, "MOLE-DENSITY", {"KMOL/CUM", "LBMOL/CUFT", "MOL/CC", "LBMOL/GAL", "MOL/L"}},
    {15, "MOLE-ENTHALPY", {"J/KMOL", "BTU/LBMOL", "CAL/MOL", "KCAL/MOL", "TCAL/MOL", "MMKCAL/MOL", "MMBTU/LBMOL", "PCU/LBMOL", "MMPCU/LBMOL", "KJ/KMOL", "GJ/KMOL", "MJ/KMOL", "KCAL/KMOL", "GCAL/KMOL", "MBTU/LBMOL", "BTU/SCF"}},
    {18, "MOLE-HEAT-CAPACITY", {"J/KMOL-K", "BTU/LBMOL-R", "CAL/MOL-K", "KCAL/MOL-K", "TCAL/MOL-K", "PCU/LBMOL-K", "KJ/KMOL-K"}},
    {19, "MOLE-VOLUME", {"CUM/KMOL", "CUFT/LBMOL", "CC/MOL", "ML/MOL", "BBL/MSCF"}},
    {22, "PRESSURE", {"N/SQM", "PSI", "ATM", "LBF/SQFT", "BAR", "TORR", "IN-WATER", "KG/SQCM", "MMHG", "KPA", "MM-WATER", "MBAR", "PSIG", "ATMG", "BARG", "KG/SQCMG", "LB/FT-SQSEC", "KG/M-SQSEC", "PA", "MPA", "PAG", "KPAG", "MPAG", "MBARG", "IN-HG", "MMHG-VAC", "IN-HG-VAC", "IN-WATER-60F", "IN-WATER-VAC", "IN-WATER-60F-VAC", "IN-WATER-G", "IN-WATER-60F-G", "MM-WATER-G", "MM-WATER-60F-G", "PSIA"}},
    {24, "SURFACE-TENSION", {"N/M", "DYNE/CM", "LBF/FT", "MN/M"}},
    {25, "TEMPERATURE", {"K", "F", "C", "R"}},
    {26, "THERMAL-CONDUCTIVITY", {"WATT/M-K", "BTU-FT/HR-SQFT-R", "KCAL-M/HR-SQM-K", "BTU-IN/HR-SQFT-R", "C-CM/SEC-SQCM-K", "CAL-CM/SEC-SQCM-K", "BTU/HR-FT-R", "KCAL/HR-M-K", "J/SEC-M-K", "KW/M-K"}},
    {29, "VISCOSITY", {"N-SEC/SQM", "CP", "LB/FT-HR", "MN-SEC/SQM", "P", "GM/SEC-CM", "DYN-SEC/SQCM", "PA-SEC"}},
};

template <class Row, size_t N>
const Row* find_category(const Row (&rows)[N], int number) {
  for (const Row& row : rows) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

// The category's unit name equal to the simulator unit text, or null.
template <class Row>
const char* listed_unit(const Row* row, std::string_view text) {
  if (!row) return nullptr;
  std::string upper = to_upper(text);
  for (const char* unit : row->units) {
    if (!unit) break;
    if (upper == unit) return unit;
  }
  return nullptr;
}

std::string unit_setting(const char* category, std::string_view unit) {
  return unit.find('/') != std::string_view::npos ? format("%s='%s'", category, unit)
                                                  : format("%s=%s", category, unit);
}

}  // namespace

std::optional<std::string> find_unit_setting(std::string_view unit, int category, double& factor) {
  UnitConversion conversion = convert_unit(unit);
  factor = conversion.factor;
  const UnitCategoryRow* row = find_category(kUnitCategories, category);
  const char* listed = listed_unit(row, conversion.text);
  if (!listed) return std::nullopt;
  return unit_setting(row->name, listed);
}

int find_unit_row(std::string_view unit, int category, double& factor) {
  UnitConversion conversion = convert_unit(unit);
  factor = conversion.factor;
  const UnitCategoryRow* row = find_category(kUnitCategories, category);
  return listed_unit(row, conversion.text) ? row->unitRow : -1;
}

// Refused also when the name given is that of another unit: the data is
// written unconverted, so the simulator would read it scaled.
std::optional<std::string> find_function_unit_setting(std::string_view unit, int category) {
  UnitNameTranslation translation = translate_unit_name_checked(unit);
  if (translation.namesOtherUnit) return std::nullopt;
  const FunctionUnitCategoryRow* row = find_category(kFunctionUnitCategories, category);
  const char* listed = listed_unit(row, translation.text);
  if (!listed) return std::nullopt;
  return unit_setting(row->name, listed);
}

int category_unit_row(int category) {
  const UnitCategoryRow* row = find_category(kUnitCategories, category);
  return row ? row->unitRow : -1;
}

void split_unit_setting(std::string_view setting, std::string& name, std::string& value) {
  size_t eq = setting.find('=');
  name.assign(setting.substr(0, eq));
  value.assign(eq == std::string_view::npos ? std::string_view() : setting.substr(eq + 1));
}

std::string unit_setting_value(std::string_view setting) {
  std::string name, value;
  split_unit_setting(setting, name, value);
  return value;
}

std::string unit_setting_label(std::string_view setting) {
  std::string label = unit_setting_value(setting);
  for (char& c : label) {
    if (c == '\'') c = '"';
  }
  return label;
}

}  // namespace velgrin
