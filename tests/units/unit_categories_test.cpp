#include "units/unit_categories.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>


namespace velgrin {
namespace {

struct SettingCase {
  const char* unit;
  int category;
  std::optional<std::string> setting;  // none: the category does not list it
  double factor;
  int unitRow;
};

TEST(UnitCategories, SettingsRowsAndFactors) {
  const SettingCase cases[] = {
      {"kJ/kmol", kMoleEnthalpy, "MOLE-ENTHALPY='J/KMOL'", 1000, 39},
      {"bar", kPressure, "PRESSURE=BAR", 1, 20},
      {"Pa", kPressure, "PRESSURE=KPA", 0.001, 20},
      {"hPa", kPressure, "PRESSURE=KPA", 0.1, 20},
      {"C", kTemperature, "TEMPERATURE=C", 1, 22},
      {"(J/m^3)^0.5", kDipoleMoment, "DIPOLEMOMENT='(J/CUM)**.5'", 1, 45},
      {"C*m", kDipoleMoment, "DIPOLEMOMENT=DEBYE", 1 / 3.33564095198152e-30, 45},
      {"g/kg", kComposition, "COMPOSITION=MASS-FRAC", 0.001, 2},
      {"-", kDimensionless, "DIMENSIONLES=-", 1, 44},
      // The translated text is upper-cased before the comparison.
      {"mmHg", kPressure, "PRESSURE=MMHG", 1, 20},
      // Not listed: the factor is set all the same.
      {"mol/l", kMoleDensity, std::nullopt, 0.001, -1},
      {"mPa*s", kViscosity, "VISCOSITY='N-SEC/SQM'", 0.001, 26},
      {"bar", kPressure - 1, std::nullopt, 1, -1},
      {"m", kLength, std::nullopt, 1, -1},
      {"K", 0, std::nullopt, 1, -1},
      {"K", 40, std::nullopt, 1, -1},
  };
  for (const SettingCase& c : cases) {
    double factor = -1;
    EXPECT_EQ(find_unit_setting(c.unit, c.category, factor), c.setting) << c.unit << " " << c.category;
    EXPECT_NEAR(factor, c.factor, std::fabs(c.factor) * 5e-7) << c.unit;
    factor = -1;
    EXPECT_EQ(find_unit_row(c.unit, c.category, factor), c.unitRow) << c.unit << " " << c.category;
    EXPECT_NEAR(factor, c.factor, std::fabs(c.factor) * 5e-7) << c.unit;
  }
}

TEST(UnitCategories, OuncesPerCubicFootAreNoMassDensity) {
  double factor = 0;
  EXPECT_EQ(find_unit_setting("oz/ft^3", kMassDensity, factor), std::nullopt);
  EXPECT_EQ(factor, 0.028349523125);
}

TEST(UnitCategories, UnitRowOfACategory) {
  EXPECT_EQ(category_unit_row(kPressure), 20);
  EXPECT_EQ(category_unit_row(kMoleEnthalpy), 39);
  EXPECT_EQ(category_unit_row(kWork), 52);
  EXPECT_EQ(category_unit_row(kDimensionless), 44);
  EXPECT_EQ(category_unit_row(0), -1);
  EXPECT_EQ(category_unit_row(34), -1);
}

// FUNCTION data is written unconverted under the translated name, so a name
// that stands for another unit must be refused.
TEST(FunctionUnits, AcceptsUnitsTheSimulatorNamesExactly) {
  const struct {
    const char* unit;
    int category;
    const char* setting;
  } cases[] = {
      {"kPa", kPressure, "PRESSURE=KPA"},
      {"Pa", kPressure, "PRESSURE=PA"},
      {"bar", kPressure, "PRESSURE=BAR"},
      {"kJ/kmol", kMoleEnthalpy, "MOLE-ENTHALPY='KJ/KMOL'"},
      {"J/mol", kMoleEnthalpy, "MOLE-ENTHALPY='KJ/KMOL'"},
      {"cal/mol", kMoleEnthalpy, "MOLE-ENTHALPY='CAL/MOL'"},
      {"J/(mol*K)", kMoleHeatCapacity, "MOLE-HEAT-CAPACITY='KJ/KMOL-K'"},
      {"kcal/kmol/K", kMoleHeatCapacity, "MOLE-HEAT-CAPACITY='CAL/MOL-K'"},
      {"N/m", kSurfaceTension, "SURFACE-TENSION='N/M'"},
      {"W/(m*K)", kThermalConductivity, "THERMAL-CONDUCTIVITY='WATT/M-K'"},
      {"cP", kViscosity, "VISCOSITY=CP"},
      {"Pa*s", kViscosity, "VISCOSITY=PA-SEC"},
      {"K", kTemperature, "TEMPERATURE=K"},
      {"C", kTemperature, "TEMPERATURE=C"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_function_unit_setting(c.unit, c.category), std::optional<std::string>(c.setting)) << c.unit;
  }
}

TEST(FunctionUnits, RefusesUnitsNamedAsAnotherUnit) {
  const struct {
    const char* unit;
    int category;
  } cases[] = {
      {"MPa", kPressure},          // would be PA
      {"mbar", kPressure},         // would be BAR
      {"mPa", kPressure},          // would be the simulator's MPA
      {"mN/m", kSurfaceTension},   // would be N/M
      {"mW/(m*K)", kThermalConductivity},
      {"mPa*s", kViscosity},       // MPA-SEC is not listed either
      {"F", kPressure},            // another category
      {"kPa", kLength},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(find_function_unit_setting(c.unit, c.category), std::nullopt) << c.unit;
  }
}

TEST(UnitSettings, SplitValueAndLabel) {
  std::string name, value;
  split_unit_setting("MOLE-ENTHALPY='J/KMOL'", name, value);
  EXPECT_EQ(name, "MOLE-ENTHALPY");
  EXPECT_EQ(value, "'J/KMOL'");
  split_unit_setting("A=B=C", name, value);
  EXPECT_EQ(name, "A");
  EXPECT_EQ(value, "B=C");
  EXPECT_EQ(unit_setting_value("TEMPERATURE=K"), "K");
  EXPECT_EQ(unit_setting_label("MOLE-ENTHALPY='J/KMOL'"), "\"J/KMOL\"");
  EXPECT_EQ(unit_setting_label("DIPOLEMOMENT='(J/CUM)**.5'"), "\"(J/CUM)**.5\"");
  EXPECT_EQ(unit_setting_label("TEMPERATURE=K"), "K");
}

}  // namespace
}  // namespace velgrin
