// The header line, setup record, component record and option sets of the
// backup-format file.
#include <gtest/gtest.h>

#include "support/write_context.h"
#include "export/backup_file/record_writers.h"
#include "export/export_driver.h"
#include "export/common/output.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_binary_block;
using test::add_component;

// Each test fills a fresh Library, takes a write context from it, runs one or more of the header,
// component and option-set writers into one Output and compares the whole text, spaces and line
// ends included.
TEST(BackupHeader, HostVersionIsAskedForEachField) {
  Library lib;
  int calls = 0;
  // The first call answers 12.1 and later ones 12.2, so MM "12.1" beside VERSION "12.2" comes out
  // only if the writer asks again for the second field.
  lib.host.versionString = [&calls] { return ++calls == 1 ? "12.1" : "12.2"; };
  WriteContext context = test::write_context(lib);
  Output out;
  write_backup_header(context, out);
  EXPECT_EQ(out.text(),
            "MM \"12.1\" FLAVOR \"NO\" VERSION \"12.2\" DATETIME \"Fri Sep 19 14:00:00 1997\" MACHINE \"WIN-NT/VC\" \n"
            "? SETUP MAIN ? \n");
}

// The driver upper-cases the IDs in the store before the writers of mode 1
// start, so that every record names them alike.
TEST(BackupHeader, ComponentRecordNamesTheUpperCasedIds) {
  Library lib;
  add_component(lib, "water", "H2O");
  add_component(lib, "Ethanol", "C2H6O");
  upper_case_output_ids(lib.store);
  WriteContext context = test::write_context(lib);
  Output out;
  write_component_record(context, out);
  EXPECT_EQ(out.text(),
            "? COMPONENTS MAIN ? \n"
            "\\ COMPONENTS CID = WATER ANAME = H2O CID = WATER /\n"
            "CID = ETHANOL ANAME = C2H6O CID = ETHANOL \\\n"
            "? PROPERTIES MAIN ? \n");
  EXPECT_EQ(lib.store.components[0].outputId, "WATER");
  EXPECT_EQ(lib.store.components[1].outputId, "ETHANOL");
  // This spelling was never stored (it went from Ethanol to ETHANOL), so the lookup must ignore
  // case.
  EXPECT_TRUE(lib.store.output_id_exists("ethanol"));
}

// With no components the component writer adds nothing, not even the PROPERTIES MAIN line. WILSON
// gets no option set, uniquac is written in upper case, and the second NRTL block repeats its set.
TEST(BackupHeader, WithoutComponentsOptionSetsFollowTheSetupRecord) {
  Library lib;
  add_binary_block(lib, "NRTL");
  add_binary_block(lib, "WILSON");
  add_binary_block(lib, "uniquac");
  add_binary_block(lib, "NRTL");
  WriteContext context = test::write_context(lib);
  Output out;
  write_component_record(context, out);
  write_option_set_records(context, out);
  EXPECT_EQ(out.text(),
            "? PROPERTIES \"OPTION-SETS\" NRTL ?\n"
            "\\ PARAM BASE = NRTL \\ \n"
            "? PROPERTIES \"OPTION-SETS\" UNIQUAC ?\n"
            "\\ PARAM BASE = UNIQUAC \\ \n"
            "? PROPERTIES \"OPTION-SETS\" NRTL ?\n"
            "\\ PARAM BASE = NRTL \\ \n"
            "\n\n");
}

}  // namespace
}  // namespace velgrin
