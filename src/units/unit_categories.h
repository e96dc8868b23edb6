// The simulator's unit categories, and the lookups that check a PPDX unit
// expression against one of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velgrin {

// Category numbers of unit_category_table; 0 means no unit.
enum UnitCategory {
  kNoUnit = 0,
  kAngle = 1,
  kArea = 2,
  kDiffusivity = 3,
  kDipoleMoment = 4,
  kElecPower = 5,
  kEnthalpyFlow = 6,
  kForce = 7,
  kFrequency = 8,
  kHeat = 9,
  kHeatTransCoef = 10,
  kLength = 11,
  kMass = 12,
  kMassDensity = 13,
  kMoleDensity = 14,
  kMoleEnthalpy = 15,
  kMoleEntropy = 16,
  kMoleFlow = 17,
  kMoleHeatCapacity = 18,
  kMoleVolume = 19,
  kMoles = 20,
  kPower = 21,
  kPressure = 22,
  kSoluParam = 23,
  kSurfaceTension = 24,
  kTemperature = 25,
  kThermalConductivity = 26,
  kTime = 27,
  kVelocity = 28,
  kViscosity = 29,
  kVolume = 30,
  kWork = 31,
  kComposition = 32,
  kDimensionless = 33,
};

// The unit setting NAME=UNIT (NAME='UNIT' when the unit holds a slash) of a
// PPDX unit in a category, or none when the category does not list it. The
// factor of convert_unit is set in every case.
std::optional<std::string> find_unit_setting(std::string_view unit, int category, double& factor);

// The category's unit row when it lists the unit, else -1; factor as above.
int find_unit_row(std::string_view unit, int category, double& factor);

// The unit setting of FUNCTION data (translate_unit_name, the longer unit
// lists of function_unit_category_table), or none.
std::optional<std::string> find_function_unit_setting(std::string_view unit, int category);

// The unit row of a category of unit_category_table, or -1.
int category_unit_row(int category);

// The text before the first "=" and the text after it.
void split_unit_setting(std::string_view setting, std::string& name, std::string& value);
// The text after the first "=".
std::string unit_setting_value(std::string_view setting);
// The text after the first "=" with every single quote made a double quote.
std::string unit_setting_label(std::string_view setting);

}  // namespace velgrin
