// The header line, setup record, component record and option sets of the
// backup-format file.
#include <gtest/gtest.h>

#include "export/backup_file/record_writers.h"
#include "export/common/output.h"
#include "support/store_records.h"

namespace velgrin {
namespace {

using test::add_binary_block;
using test::add_component;

TEST(BackupHeader, HostVersionIsAskedForEachField) {
  Library lib;
  int calls = 0;
  lib.host.versionString = [&calls] { return ++calls == 1 ? "12.1" : "12.2"; };
  Output out;
  write_backup_header(lib, out);
  EXPECT_EQ(out.text(),
            "MM \"12.1\" FLAVOR \"NO\" VERSION \"12.2\" DATETIME \"Fri Sep 19 14:00:00 1997\" MACHINE \"WIN-NT/VC\" \n"
            "? SETUP MAIN ? \n");
}

TEST(BackupHeader, ComponentRecordUpperCasesTheStoredIds) {
  Library lib;
  add_component(lib, "water", "H2O");
  add_component(lib, "Ethanol", "C2H6O");
  Output out;
  write_component_record(lib, out);
  EXPECT_EQ(out.text(),
            "? COMPONENTS MAIN ? \n"
            "\\ COMPONENTS CID = WATER ANAME = H2O CID = WATER /\n"
            "CID = ETHANOL ANAME = C2H6O CID = ETHANOL \\\n"
            "? PROPERTIES MAIN ? \n");
  EXPECT_EQ(lib.store.components[0].outputId, "WATER");
  EXPECT_EQ(lib.store.components[1].outputId, "ETHANOL");
  EXPECT_TRUE(lib.store.output_id_exists("ethanol"));
}

TEST(BackupHeader, WithoutComponentsOptionSetsFollowTheSetupRecord) {
  Library lib;
  add_binary_block(lib, "NRTL");
  add_binary_block(lib, "WILSON");
  add_binary_block(lib, "uniquac");
  add_binary_block(lib, "NRTL");
  Output out;
  write_component_record(lib, out);
  write_option_set_records(lib, out);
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
