/*
 * Checks how lines are cut into fields and tokens, and the small helpers for quotes, tables and
 * keywords, against expected results. Blank-separated splitting is also compared with a plain
 * character-by-character splitter on generated lines. split_fields and split_tokens share
 * SplitCase but treat the limit differently, so a case cannot be moved from one table to the other
 * unchanged.
 */
#include "text/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>


namespace velgrin {
namespace {

// count is the expected return value, kept apart from fields because split_tokens can return more
// than it stores. The token test does not use mode.
struct SplitCase {
  const char* line;
  int largest;
  int mode;
  int count;
  Fields fields;
};

TEST(Fields, SplitFields) {
  // The limit includes the first field: with 2, "one two three four" gives one and two. Leading
  // blanks yield an empty first field, trailing ones add none, and a line feed is not a blank. In
  // quoted mode only quoted text follows the first field, and a quote directly after the opening
  // one does not close it.
  const SplitCase cases[] = {
      {"PHASE L V", 42, kBlankSeparated, 3, {"PHASE", "L", "V"}},
      {"PHASE", 42, kBlankSeparated, 1, {"PHASE"}},
      {"PHASE \t   L", 42, kBlankSeparated, 2, {"PHASE", "L"}},
      {"one two three four", 2, kBlankSeparated, 2, {"one", "two"}},
      {"PAGE 123 - 145", 2, kBlankSeparated, 2, {"PAGE", "123"}},
      {"DATA 1 2 ", 42, kBlankSeparated, 3, {"DATA", "1", "2"}},
      {"  DATA  1 \n", 42, kBlankSeparated, 4, {"", "DATA", "1", "\n"}},
      {"NAME \"Water vapour\" \"x\"", 2, kQuoted, 2, {"NAME", "Water vapour"}},
      {"NAME Water", 2, kQuoted, 1, {"NAME"}},
      {"AUTHOR \"\"abc\" d", 2, kQuoted, 2, {"AUTHOR", "\"abc"}},
      {"TITLE \"open to the end", 2, kQuoted, 2, {"TITLE", "open to the end"}},
      {"TITLE x\"", 2, kQuoted, 2, {"TITLE", ""}},
      {"UNIT \"K\" \"kPa\" \"%\"", 42, kQuoted, 4, {"UNIT", "K", "kPa", "%"}},
  };
  for (const SplitCase& c : cases) {
    Fields fields;
    EXPECT_EQ(split_fields(c.line, fields, c.largest, c.mode), c.count) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

// Lines of every length, fields and runs of blanks across every position
// of the sixteen-character steps, split as one character at a time does.
TEST(Fields, SplitFieldsMatchesOneCharacterAtATime) {
  auto reference = [](std::string_view line, size_t largest) {
    std::vector<std::string_view> fields;
    size_t p = 0;
    while (p < line.size() && !is_blank(line[p])) ++p;
    // The first field ends at the first blank even at position 0, so " a" gives an empty field and
    // then a.
    fields.push_back(line.substr(0, p));
    if (p == line.size()) return fields;
    ++p;
    while (fields.size() < largest) {
      while (p < line.size() && is_blank(line[p])) ++p;
      // Blanks at the end of the line start no further field.
      if (p == line.size()) break;
      size_t start = p;
      while (p < line.size() && !is_blank(line[p])) ++p;
      fields.push_back(line.substr(start, p - start));
    }
    return fields;
  };
  const char alphabet[] = {' ', ' ', '\t', 'a', 'b', '\n', '"', 'x'};
  // The fixed start value gives the same lines on every run. Seven bits of the state make a length
  // of 0 to 127, and three bits pick one of the eight characters.
  unsigned state = 12345;
  for (int n = 0; n < 20000; ++n) {
    state = state * 1103515245u + 12345u;
    std::string line(state >> 16 & 127, ' ');
    for (char& c : line) {
      state = state * 1103515245u + 12345u;
      c = alphabet[state >> 16 & 7];
    }
    const int kLargest[] = {3, 42, 1, 17};
    int largest = kLargest[n % 4];
    Fields fields;
    std::vector<std::string_view> expected = reference(line, static_cast<size_t>(largest));
    ASSERT_EQ(split_fields(line, fields, largest, kBlankSeparated), static_cast<int>(expected.size())) << line;
    ASSERT_TRUE(std::equal(fields.begin(), fields.end(), expected.begin(), expected.end())) << line;
  }
}

TEST(Fields, SplitTokens) {
  // Here the limit leaves out the first token, and the count stops one past it: with 2, "KEY a b
  // c" and "KEY a b c d e" both store three tokens and return 4. A closing quote ends a token even
  // with no blank after it, so "a"b is two tokens.
  const SplitCase cases[] = {
      {"KEY \"VP 1\"", 2, 0, 2, {"KEY", "VP 1"}},
      {"KEY a b c", 2, 0, 4, {"KEY", "a", "b"}},
      {"KEY a b c d e", 2, 0, 4, {"KEY", "a", "b"}},
      {"KEY a b", 2, 0, 3, {"KEY", "a", "b"}},
      {"UNIT K \"kPa\"", 42, 0, 3, {"UNIT", "K", "kPa"}},
      {"UNIT \"J/(mol K)\" K", 42, 0, 3, {"UNIT", "J/(mol K)", "K"}},
      {"CID \"a\"b c", 42, 0, 4, {"CID", "a", "b", "c"}},
      {"CID ab\"c d\" e", 42, 0, 3, {"CID", "ab\"c d", "e"}},
      {"CID \"open to end", 42, 0, 2, {"CID", "open to end"}},
      {"CID \"\" x", 42, 0, 3, {"CID", "", "x"}},
      {"UNIT K   ", 42, 0, 2, {"UNIT", "K"}},
  };
  for (const SplitCase& c : cases) {
    Fields tokens;
    EXPECT_EQ(split_tokens(c.line, tokens, c.largest), c.count) << c.line;
    EXPECT_EQ(tokens, c.fields) << c.line;
  }
}

TEST(Fields, StripQuotes) {
  EXPECT_EQ(strip_quotes("\"kPa\""), "kPa");
  EXPECT_EQ(strip_quotes("$"), "$");
  // A lone quote serves as both the opening and the closing one and leaves nothing; a text that
  // only begins with a quote stays whole.
  EXPECT_EQ(strip_quotes("\""), "");
  EXPECT_EQ(strip_quotes("\"\""), "");
  EXPECT_EQ(strip_quotes("K"), "K");
  EXPECT_EQ(strip_quotes("\"K"), "\"K");
}

TEST(Fields, FindInTableAcceptsInitialPartsWithoutCase) {
  const std::initializer_list<std::string_view> phases = {"L1", "L2", "L", "S", "V"};
  // The name must begin a table entry, not the reverse: VL fails although V is listed, and the
  // empty name begins every entry.
  for (const char* name : {"L", "l2", "V", ""}) EXPECT_TRUE(find_in_table(phases, name)) << name;
  for (const char* name : {"X", "VL", "L3"}) EXPECT_FALSE(find_in_table(phases, name)) << name;
}

TEST(Fields, KeywordsAndMethodLines) {
  EXPECT_TRUE(starts_with_keyword("end", "END"));
  EXPECT_TRUE(starts_with_keyword("ENDING", "END"));
  EXPECT_TRUE(starts_with_keyword("anything", ""));
  EXPECT_FALSE(starts_with_keyword("EN", "END"));
  EXPECT_TRUE(is_method_line("method nrtl 1 2", "METHOD", "NRTL"));
  // The method has to match as a whole word, whereas ENDING is enough for the keyword END above.
  EXPECT_FALSE(is_method_line("METHOD NRTLX", "METHOD", "NRTL"));
  EXPECT_FALSE(is_method_line("METHOD", "METHOD", "NRTL"));
  std::string id = "n butane\tx";
  blanks_to_dashes(id);
  // Only the space is replaced; the tab stays.
  EXPECT_EQ(id, "n-butane\tx");
}

}  // namespace
}  // namespace velgrin
