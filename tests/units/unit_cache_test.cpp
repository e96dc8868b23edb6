/*
 * Runs one list of lookups through a UnitCache and compares each answer with what the unit
 * functions return directly. The same cache serves the whole list, so answers kept from earlier
 * lookups are put to the test, and the list runs again after clear().
 */
#include "units/unit_cache.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "units/unit_categories.h"
#include "units/units.h"

namespace velgrin {
namespace {

// Units repeated, alternating within a category, across categories and
// after the cache is emptied: every answer is the uncached one.
TEST(UnitCache, GivesWhatTheUnitsGive) {
  struct Lookup {
    const char* unit;
    int category;
  };
  // The order matters: K is asked for as a pressure after it was a temperature, so an answer kept
  // by unit name alone would show up as wrong.
  const Lookup lookups[] = {
      {"K", kTemperature},  {"C", kTemperature},       {"K", kTemperature},     {"K", kTemperature},
      {"bar", kPressure},   {"Pa", kPressure},         {"Pa", kPressure},       {"bar", kPressure},
      {"K", kPressure},     {"kJ/kmol", kMoleEnthalpy}, {"kJ/kmol", kMoleEnthalpy}, {"g/mol", kNoUnit},
      {"kg/kmol", kNoUnit}, {"g/mol", kNoUnit},        {"", kTemperature},      {"K", kTemperature},
      {"mN/m", kSurfaceTension}, {"MPa", kPressure},   {"mN/m", kSurfaceTension},
  };
  UnitCache cache;
  for (int round = 0; round < 2; ++round) {
    for (const Lookup& l : lookups) {
      // Both factors start at -1, so a lookup that leaves its factor untouched must do so in the
      // cache as well.
      double cachedFactor = -1;
      const std::optional<std::string>& cached = cache.find_unit_setting(l.unit, l.category, cachedFactor);
      double factor = -1;
      std::optional<std::string> expected;
      // Without a category no setting is expected, only the factor of the conversion, so expected
      // stays empty.
      if (l.category == kNoUnit) factor = convert_unit(l.unit).factor;
      else expected = find_unit_setting(l.unit, l.category, factor);
      EXPECT_EQ(cached, expected) << l.unit << " " << l.category;
      EXPECT_EQ(cachedFactor, factor) << l.unit << " " << l.category;
      if (l.category != kNoUnit) {
        EXPECT_EQ(cache.function_unit_known(l.unit, l.category),
                  find_function_unit_setting(l.unit, l.category).has_value())
            << l.unit << " " << l.category;
      }
      EXPECT_EQ(cache.translated_name(l.unit), translate_unit_name(l.unit)) << l.unit;
    }
    cache.clear();
  }
}

}  // namespace
}  // namespace velgrin
