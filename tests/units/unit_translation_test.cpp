#include "units/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

namespace velgrin {
namespace {

struct UnitCase {
  const char* ppdx;
  const char* converted;
  double factor;
  const char* translated;
};

void expect_factor(double actual, double expected, const std::string& unit) {
  // Seven significant digits.
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 5e-7) << unit;
}

void expect_unit_cases(const UnitCase* begin, const UnitCase* end) {
  for (const UnitCase* c = begin; c != end; ++c) {
    UnitConversion conversion = convert_unit(c->ppdx);
    EXPECT_EQ(conversion.text, c->converted) << c->ppdx;
    expect_factor(conversion.factor, c->factor, c->ppdx);
    EXPECT_EQ(translate_unit_name(c->ppdx), c->translated) << c->ppdx;
  }
}

TEST(UnitTranslation, UsualPpdxUnits) {
  const UnitCase cases[] = {
      {"kJ/kmol", "J/KMOL", 1000, "KJ/KMOL"},
      {"J/mol", "J/KMOL", 1000, "KJ/KMOL"},
      {"J/(mol*K)", "J/KMOL-K", 1000, "KJ/KMOL-K"},
      {"J/mol*K", "J-K/KMOL", 1000, "J-K/MOL"},
      {"Pa", "KPA", 0.001, "PA"},
      {"MPa", "KPA", 1000, "PA"},
      {"mbar", "BAR", 0.001, "BAR"},
      {"g/cm^3", "KG/CUM", 1000, "G/CUM"},
      {"mol/dm^3", "KMOL/CUM", 1, "MOL/CUM"},
      {"cm^3/mol", "CUM/KMOL", 0.001, "CUM/MOL"},
      {"Pa*s", "N-SEC/SQM", 1, "PA-SEC"},
      {"mPa*s", "N-SEC/SQM", 0.001, "MPA-SEC"},
      {"W/(m*K)", "WATT/M-K", 1, "WATT/M-K"},
      {"mN/m", "N/M", 0.001, "N/M"},
      {"C", "C", 1, "C"},
      {"g/kg", "MASS-FRAC", 0.001, "G/KG"},
      {"mol/mol", "MOLE-FRAC", 1, "MOL/MOL"},
      {"C*m", "DEBYE", 1 / 3.33564095198152e-30, "M-C"},
      {"(kJ/m^3)^0.5", "(J/CUM)**.5", std::sqrt(1000.0), "KJ**0.5/M**1.5"},
      {"cal/mol/K", "KCAL/MOL-K", 0.001, "CAL/MOL-K"},
      {"kcal/kmol", "CAL/MOL", 1, "CAL/MOL"},
      {"min", "SEC", 60, "IN"},
      {"at", "BAR", 0.980665, "AT"},
      {"kat", "BAR", 980.665, "KAT"},
      {"Mol-%", "MOLE-PCT", 0.01, "MOL-%"},
      {"-", "-", 1, "-"},
      // Whole-text special cases compare the text with its blanks.
      {"mol/l", "KMOL/L", 0.001, "MOL/L"},
      {"kJ / kmol", "J/KMOL", 1000, "KJ/KMOL"},
      {"cal / mol", "KCAL/KMOL", 1, "CAL/MOL"},
      {"(m)^0", "M**0", 1, "M**0"},
      {"m^0", "M", 1, "M"},
      {"", "", 1, ""},
  };
  expect_unit_cases(std::begin(cases), std::end(cases));
}

TEST(UnitTranslation, FactorsAreComputedInDoublePrecision) {
  // Callers multiply with this value, not with 1000.
  EXPECT_EQ(convert_unit("g/cm^3").factor, std::nextafter(1000.0, 0.0));
}

TEST(UnitTranslation, ExpressionSteps) {
  const UnitCase cases[] = {
      // Exponent texts, and where a "^" cuts.
      {"m^(1/2)", "M**0.5", 1, "M**0.5"},
      {"(cm)^(1/2)", "M**0.5", 0.1, "M**0.5"},
      {"m^1.5", "M**1.5", 1, "M**1.5"},
      {"(m)^2*s", "SQM", 1, "SQM"},
      {"m^x", "M", 1, "M"},
      // Negative exponents change sides.
      {"s^-1", "/SEC", 1, "/SEC"},
      {"(s/m)^-1", "M/SEC", 1, "M/SEC"},
      {"W/m^-1", "M-WATT", 1, "M-WATT"},
      // Strictly left to right; equal names merge.
      {"m/s/s", "M/SEC**2", 1, "M/SEC**2"},
      {"ft*ft*ft", "CUFT", 1, "CUFT"},
      // Cancelling keeps the factors of the removed terms.
      {"km/m*s", "SEC", 1000, "SEC"},
      {"m^3*s/m", "SQM-SEC", 1, "SQM-SEC"},
      {"cm/(m^3*s)", "/SQM-SEC", 0.01, "/SQM-SEC"},
      // One term over one term of the same name stays a ratio, whatever
      // the exponents.
      {"mm/m", "M/M", 0.001, "M/M"},
      {"m^3/m", "CUM/M", 1, "CUM/M"},
      // Names sort without regard to case; the first temperature goes last.
      {"N*mmWS", "mmWS-N", 1, "MMWS-N"},
      {"K*W", "WATT-K", 1, "WATT-K"},
      {"C*K", "K-C", 1, "K-C"},
      // A whole match on a later row beats a prefixed one; the first row
      // of the prefixed matches wins.
      {"dat", "KG", 10000, "DAT"},
      {"mmol", "KMOL", 1e-6, "MOL"},
      // Unknown texts pass through; only blanks are removed.
      {"(J/mol", "(J/mol", 1, "(J/MOL"},
      {"xyz/s", "xyz/SEC", 1, "XYZ/SEC"},
      {"\tm", "\tm", 1, "\tM"},
      {"mmH20/s", "mmH2O/SEC", 1, "MMH2O/SEC"},
  };
  expect_unit_cases(std::begin(cases), std::end(cases));
}

// Groups nest as deep as a unit field allows, and far deeper; beyond 64
// levels a group is one unrecognised name, so the parser never runs out of
// stack.
TEST(UnitTranslation, DeeplyNestedGroups) {
  auto nested = [](int depth, const std::string& inside) {
    return std::string(static_cast<size_t>(depth), '(') + inside + std::string(static_cast<size_t>(depth), ')');
  };
  UnitConversion nine = convert_unit("J/" + nested(9, "mol"));
  EXPECT_EQ(nine.text, "J/KMOL");
  EXPECT_EQ(nine.factor, 1000);
  EXPECT_EQ(translate_unit_name(nested(64, "kPa")), "KPA");
  EXPECT_EQ(convert_unit(nested(65, "g")).text, "(g)");
  const std::string deep = nested(200000, "m");
  EXPECT_EQ(convert_unit(deep).text, nested(200000 - 64, "m"));
  EXPECT_EQ(translate_unit_name(deep), nested(200000 - 64, "M"));
}

TEST(UnitTranslation, OunceIsTheAvoirdupoisOunce) {
  UnitConversion ounce = convert_unit("oz");
  EXPECT_EQ(ounce.text, "KG");
  EXPECT_EQ(ounce.factor, 0.028349523125);
  UnitConversion density = convert_unit("oz/ft^3");
  EXPECT_EQ(density.text, "KG/CUFT");
  EXPECT_EQ(density.factor, 0.028349523125);
}

TEST(UnitTranslation, TellsWhenTheNameIsAnotherUnit) {
  const struct {
    const char* ppdx;
    bool namesOtherUnit;
  } cases[] = {
      {"kPa", false}, {"kJ/kmol", false}, {"J/mol", false}, {"J/(mol*K)", false},
      {"kcal/kmol/K", false}, {"W/(m*K)", false}, {"cP", false}, {"unknown", false},
      {"MPa", true}, {"mbar", true}, {"mPa", true}, {"mN/m", true}, {"mW/(m*K)", true},
      {"min", true}, {"kJ/mmol", true},
  };
  for (const auto& c : cases) {
    UnitNameTranslation translation = translate_unit_name_checked(c.ppdx);
    EXPECT_EQ(translation.text, translate_unit_name(c.ppdx)) << c.ppdx;
    EXPECT_EQ(translation.namesOtherUnit, c.namesOtherUnit) << c.ppdx;
  }
}

}  // namespace
}  // namespace velgrin
