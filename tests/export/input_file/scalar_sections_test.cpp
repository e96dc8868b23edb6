// The scalar property and parameter sections of the input-language file,
// written from records built in the store.
#include <gtest/gtest.h>

#include "support/write_context.h"
#include "support/test_support.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/input_file/section_writers.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_component;
using test::add_parameter;
using test::add_property;

std::string property_section(Library& lib, int& section) {
  return test::written_text(lib, section, write_scalar_property_section);
}

std::string parameter_section(Library& lib, int& section) {
  return test::written_text(lib, section, write_scalar_parameter_section);
}

// The property section of mode 0, or the property record of mode 1.
std::string properties_in_form(Library& lib, int mode) {
  Output out;
  WriteContext context = test::write_context(lib);
  if (mode == 0) write_scalar_property_section(context, out);
  else write_scalar_property_record(context, out);
  return out.text();
}

TEST(ScalarSections, EmptyListsWriteOnlyTheirLineEnds) {
  Library lib;
  int section = 0;
  EXPECT_EQ(property_section(lib, section), "\n\n\n");
  EXPECT_EQ(parameter_section(lib, section), "\n\n\n");
  EXPECT_EQ(section, 0);
}

TEST(ScalarSections, FourthItemBreaksTheLineAndIdsAreRightAligned) {
  Library lib;
  ComponentRecord& abc = add_component(lib, "ABC");
  ComponentRecord& methanol = add_component(lib, "METHANOL");
  for (ComponentRecord* c : {&abc, &methanol}) {
    bool first = c == &abc;
    add_property(lib, *c, "MW", first ? 28.014 : 32.042);
    add_property(lib, *c, "zc", first ? 0.29 : 0.224);
    add_property(lib, *c, "OMEGA", first ? 0.0377 : 0.5656);
    add_property(lib, *c, "PARA", first ? 61.1 : 88.5);
  }
  int section = 4;
  EXPECT_EQ(property_section(lib, section),
            "PROP-DATA PD-5\n"
            "\n"
            "  PROP-LIST   MW /  ZC /  OMEGA /  PARC   \n"
            "            \n"
            "\n"
            "  PVAL   ABC 28.014 /  0.29 /  0.0377 / 61.1   \n"
            "            \n"
            "  PVAL METHANOL 32.042 /  0.224 /  0.5656 / 88.5   \n"
            "            \n"
            "\n");
  EXPECT_EQ(section, 5);
}

// Each distinct setting once; the dipole moment's unit as the simulator
// spells it.
TEST(ScalarSections, UnitSettingsOfTheSection) {
  Library lib;
  ComponentRecord& water = add_component(lib, "WATER");
  ComponentRecord& ethanol = add_component(lib, "ETHANOL");
  for (ComponentRecord* c : {&water, &ethanol}) {
    add_property(lib, *c, "TC", 500, "K");
    add_property(lib, *c, "PC", 2, "MPa");
    add_property(lib, *c, "DIPM", 1, "(J/m^3)^0.5");
    add_property(lib, *c, "TB", 300, "K");
    add_property(lib, *c, "MW", 18, "g/mol");
  }
  int section = 0;
  EXPECT_EQ(property_section(lib, section),
            "PROP-DATA PD-1\n"
            "  IN-UNITS SI TEMPERATURE=K &\n"
            "              PRESSURE=KPA &\n"
            "              DIPOLEMOMENT='(J*CUM)**.5' \n"
            "\n"
            "  PROP-LIST   TC /  PC /  MUP /  TB /  \n"
            "              MW \n"
            "\n"
            "  PVAL WATER 500 /  2000 /  1 /  300 /  \n"
            "             18 \n"
            "  PVAL ETHANOL 500 /  2000 /  1 /  300 /  \n"
            "             18 \n"
            "\n");

  Library single;
  add_property(single, add_component(single, "A"), "TB", 300, "K");
  EXPECT_EQ(property_section(single, section),
            "PROP-DATA PD-2\n  IN-UNITS SI               TEMPERATURE=K \n\n  PROP-LIST   TB \n\n  PVAL     A 300 \n\n");
}

// Every walk over the records reports an unusable one it meets; the count
// and PROP-LIST walks end at the second component's first usable record.
TEST(ScalarSections, UnusablePropertiesAreReportedByEveryWalkThatMeetsThem) {
  const std::string first = "WARNING: Property HLSM not supported by Corvane\n";
  const std::string later =
      "WARNING: Property VO25 not supported by Corvane\n"
      "WARNING: Unit <m> for property <RGYR> not supported by Corvane\n";
  for (int mode : {0, 1}) {
    test::ScratchDir dir;
    Library lib;
    ComponentRecord& a = add_component(lib, "A");
    ComponentRecord& b = add_component(lib, "B");
    add_property(lib, a, "HLSM", 1.0);
    add_property(lib, a, "MW", 2.0);
    add_property(lib, b, "MW", 3.0);
    add_property(lib, b, "VO25", 4.0);
    add_property(lib, b, "RGYR", 5.0, "m");
    std::string text = properties_in_form(lib, mode);
    EXPECT_EQ(test::read_file("IKERROR.LOG"), first + later + first + first + later + first + first + later)
        << "mode " << mode;
    if (mode == 0) {
      EXPECT_EQ(text, "PROP-DATA PD-1\n\n  PROP-LIST   MW \n\n  PVAL     A 2 \n  PVAL     B 3 \n\n");
    }
  }
}

// A setting that differs from the fixed one makes its record unusable for
// every walk, so that the walks ending at the second component's first
// usable record reach B's VO25 too; only the PVAL pass reports it. Mode 0 fixes one setting per unit category, mode 1
// one per simulator name, so TB in C differs only in mode 0, and HF0V,
// which gives DHFORM as HFV does, differs in both.
TEST(ScalarSections, DifferingSettingsAreReportedOnceInListOrder) {
  const std::string hlsm = "WARNING: Property HLSM not supported by Corvane\n";
  const std::string vo25 = "WARNING: Property VO25 not supported by Corvane\n";
  auto differs = [](const std::string& unit, const std::string& property, const std::string& id,
                    const std::string& setting) {
    return "WARNING: Unit <" + unit + "> for property <" + property + "> of component <" + id + "> differs from " +
           setting + " in this section - value not written\n";
  };
  const std::string tb = differs("C", "TB", "A", "TEMPERATURE=K");
  const std::string tc = differs("C", "TC", "B", "TEMPERATURE=K");
  const std::string hf0v = differs("cal/mol", "HF0V", "B", "MOLE-ENTHALPY='J/KMOL'");
  for (int mode : {0, 1}) {
    test::ScratchDir dir;
    Library lib;
    ComponentRecord& a = add_component(lib, "A");
    ComponentRecord& b = add_component(lib, "B");
    add_property(lib, a, "HLSM", 1.0);
    add_property(lib, a, "TC", 500, "K");
    add_property(lib, a, "TB", 80, "C");
    add_property(lib, b, "TC", 200, "C");
    add_property(lib, b, "VO25", 4.0);
    add_property(lib, b, "HFV", -200, "kJ/mol");
    add_property(lib, b, "HF0V", -190, "cal/mol");
    std::string text = properties_in_form(lib, mode);
    // Four walks before the PVAL pass in either form.
    std::string before = hlsm + vo25 + hlsm + vo25 + hlsm + vo25 + hlsm + vo25;
    std::string log = before + hlsm + (mode == 0 ? tb : "") + tc + vo25 + hf0v;
    EXPECT_EQ(test::read_file("IKERROR.LOG"), log) << "mode " << mode;
    if (mode == 0) {
      EXPECT_EQ(text,
                "PROP-DATA PD-1\n"
                "  IN-UNITS SI TEMPERATURE=K &\n"
                "              MOLE-ENTHALPY='J/KMOL' \n"
                "\n"
                "  PROP-LIST   TC /  DHFORM \n"
                "\n"
                "  PVAL     A 500 / * \n"
                "  PVAL     B * / -2E+08 \n"
                "\n");
    } else {
      EXPECT_NE(text.find(" PARAMNAME = TB SETNO = 1 UNITROW = 22 UNITLABEL = C / \n"), std::string::npos);
    }
  }
}

TEST(ScalarSections, UniquacParametersOfTwoComponents) {
  test::ScratchDir dir;
  Library lib;
  ComponentRecord& water = add_component(lib, "WATER");
  ComponentRecord& ethanol = add_component(lib, "ETHANOL");
  add_parameter(lib, water, "UNIQUAC", "R", 0.92);
  add_parameter(lib, water, "PR", "A", 7.0);    // known, not written
  add_parameter(lib, water, "uniq", "Q", 7.0);  // only whole model names count
  add_parameter(lib, water, "uniquac", "q", 1.40);
  add_parameter(lib, ethanol, "UNIQUAC", "R", 2.1055);
  add_parameter(lib, ethanol, "UNIQUAC", "Q", 1.972);
  int section = 1;
  EXPECT_EQ(parameter_section(lib, section),
            "PROP-DATA P-2\n"
            "\n"
            "  PROP-LIST   GMUQR /  GMUQQ \n"
            "\n"
            "  PVAL WATER  0.92 /  1.4 \n"
            "  PVAL ETHANOL  2.1055 /  1.972 \n"
            "\n");
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            "WARNING: Parameter <A> of model <PR> for component <WATER> not supported by Corvane - value not "
            "written\n"
            "WARNING: Parameter <Q> of model <uniq> for component <WATER> not supported by Corvane - value not "
            "written\n");
}

// A component that repeats R and Q: each name once, every repeat reported.
TEST(ScalarSections, ParameterNamesOfOneComponentWrittenOnceEach) {
  test::ScratchDir dir;
  Library lib;
  ComponentRecord& x = add_component(lib, "X");
  for (int i = 1; i <= 5; ++i) add_parameter(lib, x, "UNIQUAC", i % 2 ? "R" : "Q", i);
  int section = 0;
  EXPECT_EQ(parameter_section(lib, section),
            "PROP-DATA P-1\n"
            "\n"
            "  PROP-LIST   GMUQR /  GMUQQ \n"
            "\n"
            "  PVAL     X  1 /  2 \n"
            "\n");
  const std::string r = "WARNING: Property <R> of component <X> given twice - second value not written\n";
  const std::string q = "WARNING: Property <Q> of component <X> given twice - second value not written\n";
  EXPECT_EQ(test::read_file("IKERROR.LOG"), r + q + r);
}

}  // namespace
}  // namespace velgrin
