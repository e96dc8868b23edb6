// Scalar sections whose components do not give the same names in the same
// order as the first one: every value stands under its own name.
#include <gtest/gtest.h>

#include "support/write_context.h"
#include "support/test_support.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "export/export_driver.h"
#include "export/input_file/section_writers.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_component;
using test::add_parameter;
using test::add_property;

// Water and benzene give their first three properties in different orders,
// a second block gives PARA for both, toluene lacks two properties, and
// water's MW comes again at the end.
void add_unordered_properties(Library& lib) {
  // These references are used again after later components are added, so the store must not move a
  // component record when it grows.
  ComponentRecord& water = add_component(lib, "WATER");
  ComponentRecord& benzene = add_component(lib, "BENZENE");
  ComponentRecord& toluene = add_component(lib, "TOLUENE");
  add_property(lib, water, "MW", 18.0153);
  add_property(lib, water, "ZC", 0.229);
  add_property(lib, water, "OMEGA", 0.3449);
  add_property(lib, benzene, "MW", 78.11);
  add_property(lib, benzene, "OMEGA", 0.2103);
  add_property(lib, benzene, "ZC", 0.268);
  add_property(lib, water, "PARA", 52.2);
  add_property(lib, benzene, "PARA", 206.1);
  add_property(lib, toluene, "MW", 92.14);
  add_property(lib, toluene, "PARA", 240);
  // The value differs from the first MW, so the output shows which one is kept: 18.0153.
  add_property(lib, water, "MW", 18.02);
  add_property(lib, benzene, "VO25", 1);
}

// Columns follow the order in which names first appear, not each component's own order. Benzene
// gives OMEGA before ZC, yet its line reads 0.268 and then 0.2103, as the PROP-LIST does. Toluene
// has neither, and a star holds each place so that 240 still falls under PARC.
TEST(ScalarAlignment, InputFormWritesOneValuePerNameOrAStar) {
  // Must exist before the writer runs and last until the log is read, because the log is opened by
  // its bare file name.
  test::ScratchDir dir;
  Library lib;
  add_unordered_properties(lib);
  Output out;
  WriteContext context = test::write_context(lib);
  write_scalar_property_section(context, out);
  EXPECT_EQ(out.text(),
            "PROP-DATA PD-1\n"
            "\n"
            "  PROP-LIST   MW /  ZC /  OMEGA /  PARC   \n"
            "            \n"
            "\n"
            "  PVAL WATER 18.0153 /  0.229 /  0.3449 / 52.2   \n"
            "            \n"
            "  PVAL BENZENE 78.11 /  0.268 /  0.2103 / 206.1   \n"
            "            \n"
            "  PVAL TOLUENE 92.14 /  * /  * / 240   \n"
            "            \n"
            "\n");
  // The given-twice warning stands in list order among the PVAL pass's.
  const std::string vo25 = "WARNING: Property VO25 not supported by Corvane\n";
  // VO25 is the last record added, so only walks that go through the whole list meet it: two
  // before the PVAL pass and the pass itself. The repeated MW was added just before it and is
  // reported only in the PVAL pass, hence its place between the second and third warning.
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            vo25 + vo25 + "WARNING: Property <MW> of component <WATER> given twice - second value not written\n" +
                vo25);
}

// Each value here carries its own name in PARAMNAME2, so a missing one needs no placeholder:
// toluene gets lines for MW and PARC and nothing for ZC or OMEGA.
TEST(ScalarAlignment, BackupFormListsEveryNameOnce) {
  test::ScratchDir dir;
  Library lib;
  add_unordered_properties(lib);
  Output out;
  WriteContext context = test::write_context(lib);
  write_scalar_property_record(context, out);
  std::string text = out.text();
  // Only the text before the first PVAL is compared here, which is enough to show that PARC, given
  // by three components, and MW, given twice by water, are each listed once.
  EXPECT_EQ(text.substr(0, text.find("\\ PVAL")),
            "? PROPERTIES PARAMETERS UNARY SCALAR \"PD-1\" ? ; \"SI_MOLE\" ;  \\ PROP-LIST \n"
            " PARAMNAME = MW SETNO = 1 UNITROW = 0 / \n"
            " PARAMNAME = ZC SETNO = 1 UNITROW = 0 / \n"
            " PARAMNAME = OMEGA SETNO = 1 UNITROW = 0 / \n"
            " PARAMNAME = PARC SETNO = 1 UNITROW = 0 \\ \n"
            "\n");
  // The repeated MW is left out and reported as in the other form.
  EXPECT_EQ(text.substr(text.find("\\ PVAL  PARAMNAME2 = MW CID = TOLUENE")),
            "\\ PVAL  PARAMNAME2 = MW CID = TOLUENE UVALUE = 92.14 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = PARC CID = TOLUENE UVALUE = 240 <0> <0> \\ \n"
            "\n\n");
  const std::string vo25 = "WARNING: Property VO25 not supported by Corvane\n";
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            vo25 + vo25 + "WARNING: Property <MW> of component <WATER> given twice - second value not written\n" +
                vo25);
}

// Writes the same records in both forms, one after the other, with one context and one log. The
// order matters, since the ids are changed in the store between the two.
TEST(ScalarAlignment, ParametersOfAComponentWithoutQ) {
  test::ScratchDir dir;
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  // Each form names b as it writes it.
  ComponentRecord& b = add_component(lib, "b");
  add_parameter(lib, a, "UNIQUAC", "R", 1);
  add_parameter(lib, a, "UNIQUAC", "Q", 2);
  add_parameter(lib, b, "UNIQUAC", "R", 3);
  // Names match without regard to case, so this is a second R. Its 4 is dropped and must not slip
  // into the empty place of Q.
  add_parameter(lib, b, "UNIQUAC", "r", 4);
  Output input;
  WriteContext context = test::write_context(lib);
  write_scalar_parameter_section(context, input);
  EXPECT_EQ(input.text(),
            "PROP-DATA P-1\n"
            "\n"
            "  PROP-LIST   GMUQR /  GMUQQ \n"
            "\n"
            "  PVAL     A  1 /  2 \n"
            "  PVAL     b  3 /  * \n"
            "\n");
  const std::string givenTwice = "WARNING: Property <r> of component <b> given twice - second value not written\n";
  EXPECT_EQ(test::read_file("IKERROR.LOG"), givenTwice);

  // Changes the ids in the store itself, so it has to come after the input form, which is expected
  // to write b as given.
  upper_case_output_ids(lib.store);
  // The context still holds the section count of the first write, which is why this record is P-2
  // and not P-1.
  Output backup;
  write_scalar_parameter_record(context, backup);
  EXPECT_EQ(backup.text(),
            "? PROPERTIES PARAMETERS UNARY SCALAR \"P-2\" ?  ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = GMUQR SETNO = 1 /\n"
            "PARAMNAME = GMUQQ SETNO = 1 \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQR CID = A UVALUE = 1 <0> <0> \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQQ CID = A UVALUE = 2 <0> <0> \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQR CID = B UVALUE = 3 <0> <0> \\ \n"
            "\n\n");
  // The second write adds to the log rather than replacing it, so the first message is still there
  // with b, followed by the same one with B.
  EXPECT_EQ(test::read_file("IKERROR.LOG"),
            givenTwice + "WARNING: Property <r> of component <B> given twice - second value not written\n");
}

}  // namespace
}  // namespace velgrin
