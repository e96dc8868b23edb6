// The export driver: what it does to the store before the writers start.
#include "export/export_driver.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"

namespace velgrin {
namespace {

// One record of every kind that names its component.
constexpr const char* kEveryRecord = R"(COMP-DEF
CID water
END
CID ethanol
END
END
PURE-COMP-DATA
PROPERTIES
MW water 18.0153 g/mol 0 g/mol DIPPR 1
END
PARAMETERS
UNIQUAC R 1 water 0.92
END
TABLE
COMPONENT water
PROPERTY T PVL
UNIT K Pa
DATA 300 3536.8
END
FUNCTION
COMPONENT water
NAME EXANTOINE
PROPERTY PVL T
UNIT Pa K
COEFFICIENTS 73.6 -725 0 0 -7.3 0.5 2
END
END
MIXTURE-DATA
TABLE
COMPONENTS water ethanol
STATE VLE
PROPERTY T P X Y
PHASE $ $ L V
UNIT K kPa mol/mol mol/mol
DATA 330 101.325 0.1 0.5
END
BINARY-PARAMETER
NRTL T-DEP 1
A water ethanol 3.4578 -0.8009
END
END
)";

// Output IDs as a databank may give them, in lower case.
std::string export_with_lower_case_ids(Library& lib, int mode) {
  EXPECT_EQ(test::read_text(lib, kEveryRecord), 0);
  lib.store.set_output_id(lib.store.components[0], "water");
  lib.store.set_output_id(lib.store.components[1], "eth");
  std::string path = "out";  // in the scratch directory, the current one
  ExportContext context{lib.store, lib.log, lib.unitCache, lib.host.versionString, lib.threads};
  EXPECT_EQ(write_export_file(context, path.c_str(), mode), 0);
  return test::read_file(path);
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Mode 1 names every component in upper case, in every record: the driver
// sets the IDs so in the store before the first writer starts.
TEST(ExportDriver, BackupFormatUpperCasesTheOutputIdsOnce) {
  test::ScratchDir dir;
  Library lib;
  std::string text = export_with_lower_case_ids(lib, 1);
  EXPECT_EQ(count(text, "water"), 0u) << text;
  EXPECT_EQ(count(text, "eth "), 0u) << text;
  EXPECT_EQ(count(text, "CID = WATER ANAME"), 1u);        // component record
  EXPECT_EQ(count(text, "CID = WATER UVALUE"), 2u);       // scalar property and parameter
  EXPECT_EQ(count(text, " CID = WATER UNITROW2"), 1u);    // FUNCTION block
  EXPECT_EQ(count(text, "CID1 = WATER CID2 = ETH"), 1u);  // binary parameters
  EXPECT_EQ(count(text, "CID = WATER \\ \n"), 1u);        // pure-component table
  EXPECT_EQ(count(text, "CIDS = ( WATER ETH )"), 1u);     // mixture table
  EXPECT_EQ(count(text, "\"Y_WATER\""), 1u);
  EXPECT_EQ(lib.store.components[0].outputId, "WATER");
  EXPECT_TRUE(lib.store.output_id_exists("eth"));
}

TEST(ExportDriver, InputFileKeepsTheOutputIdsAsStored) {
  test::ScratchDir dir;
  Library lib;
  std::string text = export_with_lower_case_ids(lib, 0);
  EXPECT_NE(text.find("    water  /\n"), std::string::npos) << text;
  EXPECT_NE(text.find("   BPVAL water eth "), std::string::npos) << text;
  EXPECT_EQ(lib.store.components[0].outputId, "water");
}

}  // namespace
}  // namespace velgrin
