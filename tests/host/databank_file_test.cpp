// The databank file of the stand-in host: CAS;NAME;ALIAS lines.
#include "host/standins/databank_file.h"

#include <gtest/gtest.h>

namespace velgrin {
namespace {

TEST(DatabankFile, ReadsComponentsCommentsAndBlankLines) {
  std::vector<DatabankEntry> entries;
  std::string error;
  ASSERT_TRUE(
      parse_databank("# CAS;NAME;ALIAS\n\n7732-18-5;H2O;WATER\r\n  64-17-5 ; C2H5OH ;  \n"
                     "71-43-2;;BENZENE-ALIAS\n12345678901;ABCDEFGH;ABCDEFGHIJKLMNOP",
                     "bank.txt", entries, error))
      << error;
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].casNumber, "7732-18-5");
  EXPECT_EQ(entries[0].name, "H2O");
  EXPECT_EQ(entries[0].alias, "WATER");
  EXPECT_EQ(entries[1].name, "C2H5OH");
  EXPECT_EQ(entries[1].alias, "");
  EXPECT_EQ(entries[2].name, "");
  EXPECT_EQ(entries[2].alias, "BENZENE-ALIAS");
  EXPECT_EQ(entries[3].alias, "ABCDEFGHIJKLMNOP");
}

TEST(DatabankFile, RefusesBadLines) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"7732-18-5;H2O", "bank.txt:2: expected CAS;NAME;ALIAS"},
      {"7732-18-5;H2O;WATER;X", "bank.txt:2: expected CAS;NAME;ALIAS"},
      {"7732-18-5 H2O WATER", "bank.txt:2: expected CAS;NAME;ALIAS"},
      {";H2O;WATER", "bank.txt:2: no CAS number"},
      {"7732-18-5;ABCDEFGHI;WATER", "bank.txt:2: name longer than 8 characters"},
      {"7732-18-5;H2O;ABCDEFGHIJKLMNOPQ", "bank.txt:2: alias longer than 16 characters"},
      {"7732-18-5;;", "bank.txt:2: neither name nor alias"},
      {"64-17-5;X;Y", "bank.txt:2: CAS number 64-17-5 given before, on line 1"},
  };
  for (const Case& c : cases) {
    std::vector<DatabankEntry> entries;
    std::string error;
    EXPECT_FALSE(parse_databank(std::string("64-17-5;C2H5OH;ETHANOL\n") + c.line + "\n1-1-1;A;B\n",
                                "bank.txt", entries, error))
        << c.line;
    EXPECT_EQ(error, c.error);
  }
  std::vector<DatabankEntry> entries;
  std::string error;
  EXPECT_FALSE(read_databank_file("/nonexistent/bank.txt", entries, error));
  EXPECT_EQ(error, "/nonexistent/bank.txt: cannot read the file");
}

}  // namespace
}  // namespace velgrin
