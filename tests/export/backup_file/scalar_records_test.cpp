// The scalar property and parameter records of the backup-format file.
#include <gtest/gtest.h>

#include "support/write_context.h"
#include "support/test_support.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_component;
using test::add_parameter;
using test::add_property;

TEST(ScalarRecords, EmptyListsWriteOnlyTheirLineEnds) {
  Library lib;
  Output out;
  WriteContext context = test::write_context(lib);
  write_scalar_property_record(context, out);
  write_scalar_parameter_record(context, out);
  // Three line ends come from the property record, one after its list and two after its values,
  // and two from the parameter record.
  EXPECT_EQ(out.text(), "\n\n\n\n\n");
  // With nothing to list no header is written, so no section number is used up.
  EXPECT_EQ(context.section, 0);
}

TEST(ScalarRecords, PropertiesAndParametersNumberedInTurn) {
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  ComponentRecord& b = add_component(lib, "B");
  add_property(lib, a, "MW", 18.0153);
  add_property(lib, a, "OMEGA", 0.3449);
  add_property(lib, b, "MW", 46.0684);
  add_property(lib, b, "OMEGA", 0.6436);
  add_parameter(lib, a, "UNIQUAC", "R", 0.92);
  add_parameter(lib, a, "UNIQUAC", "Q", 1.4);
  // This one does not appear in the expected text: only the UNIQUAC parameters R and Q are
  // written, as GMUQR and GMUQQ.
  add_parameter(lib, b, "PR", "A", 3);
  add_parameter(lib, b, "UNIQUAC", "R", 2.1055);
  add_parameter(lib, b, "UNIQUAC", "Q", 1.972);
  Output out;
  WriteContext context = test::write_context(lib);
  write_scalar_property_record(context, out);
  write_scalar_parameter_record(context, out);
  // Both writers count in context.section, so the parameter record after PD-1 is P-2. A name is
  // listed once, though A and B both have it, and the values then follow component by component. A
  // property without unit gets UNITROW = 0 and no UNITLABEL.
  EXPECT_EQ(out.text(),
            "? PROPERTIES PARAMETERS UNARY SCALAR \"PD-1\" ? ; \"SI_MOLE\" ;  \\ PROP-LIST \n"
            " PARAMNAME = MW SETNO = 1 UNITROW = 0 / \n"
            " PARAMNAME = OMEGA SETNO = 1 UNITROW = 0 \\ \n"
            "\n"
            "\\ PVAL  PARAMNAME2 = MW CID = A UVALUE = 18.0153 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = OMEGA CID = A UVALUE = 0.3449 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = MW CID = B UVALUE = 46.0684 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = OMEGA CID = B UVALUE = 0.6436 <0> <0> \\ \n"
            "\n\n"
            "? PROPERTIES PARAMETERS UNARY SCALAR \"P-2\" ?  ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = GMUQR SETNO = 1 /\n"
            "PARAMNAME = GMUQQ SETNO = 1 \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQR CID = A UVALUE = 0.92 <0> <0> \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQQ CID = A UVALUE = 1.4 <0> <0> \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQR CID = B UVALUE = 2.1055 <0> <0> \\ \n"
            "\\ PVAL PARAMNAME2 = GMUQQ CID = B UVALUE = 1.972 <0> <0> \\ \n"
            "\n\n");
}

TEST(ScalarRecords, UnitRowsAndLabels) {
  Library lib;
  ComponentRecord& a = add_component(lib, "A");
  add_property(lib, a, "TC", 500, "K");
  // The value is written in KPA: 2 / 1000 = 0.002.
  add_property(lib, a, "PC", 2, "Pa");
  // The value is written in J/KMOL under the name DHFORM: -241.8 * 1000 J per kJ * 1000 mol per
  // kmol = -2.418E+08.
  add_property(lib, a, "HFV", -241.8, "kJ/mol");
  add_property(lib, a, "DIPM", 1, "(J/m^3)^0.5");
  Output out;
  WriteContext context = test::write_context(lib);
  write_scalar_property_record(context, out);
  // Labels holding signs such as / or brackets are put in quotes, while K and KPA stand bare.
  EXPECT_EQ(out.text(),
            "? PROPERTIES PARAMETERS UNARY SCALAR \"PD-1\" ? ; \"SI_MOLE\" ;  \\ PROP-LIST \n"
            " PARAMNAME = TC SETNO = 1 UNITROW = 22 UNITLABEL = K / \n"
            " PARAMNAME = PC SETNO = 1 UNITROW = 20 UNITLABEL = KPA / \n"
            " PARAMNAME = DHFORM SETNO = 1 UNITROW = 39 UNITLABEL = \"J/KMOL\" / \n"
            " PARAMNAME = MUP SETNO = 1 UNITROW = 45 UNITLABEL = \"(J*CUM)**.5\" \\ \n"
            "\n"
            "\\ PVAL  PARAMNAME2 = TC CID = A UVALUE = 500 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = PC CID = A UVALUE = 0.002 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = DHFORM CID = A UVALUE = -2.418E+08 <0> <0> \\ \n"
            "\\ PVAL  PARAMNAME2 = MUP CID = A UVALUE = 1 <0> <0> \\ \n"
            "\n\n");
}

TEST(ScalarRecords, NoUsablePropertyLeavesTheHeaderLine) {
  test::ScratchDir dir;
  Library lib;
  // VO25 gives no entry in this record, so the component's only property falls away.
  add_property(lib, add_component(lib, "A"), "VO25", 1);
  Output out;
  WriteContext context = test::write_context(lib, 2);
  write_scalar_property_record(context, out);
  // Unlike an empty list, an unusable property still leaves the header, without PROP-LIST. It is
  // numbered from the starting section: 2 + 1 = 3.
  EXPECT_EQ(out.text(), "? PROPERTIES PARAMETERS UNARY SCALAR \"PD-3\" ? ; \"SI_MOLE\" ; \n\n\n");
}

}  // namespace
}  // namespace velgrin
