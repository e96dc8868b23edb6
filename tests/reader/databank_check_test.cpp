// The databank question of CAS-NR lines, with a host that stands in for the
// databank and the user.
#include <cstdio>
#include <cstring>
#include <map>

#include "reader/read_fixture.h"

namespace velgrin {
namespace {

struct BankEntry {
  int result;
  const char* name;
  const char* alias;
};

struct Question {
  std::string title;
  std::string text;
  std::vector<std::string> buttons;
  std::vector<int> numbers;
};

class DatabankCheck : public test::ReadTest {
 protected:
  DatabankCheck() {
    lib.host.lookupCas = [this](const char* databank, char* name, char* alias, const char* cas) {
      EXPECT_STREQ(databank, "MAINDB");
      EXPECT_EQ(name[0], '\0');
      EXPECT_EQ(alias[0], '\0');
      lookups.push_back(cas);
      auto it = bank.find(cas);
      if (it == bank.end()) return 0;
      std::strcpy(name, it->second.name);
      std::strcpy(alias, it->second.alias);
      return it->second.result;
    };
    lib.host.messageText = [](int number) {
      return number == 1133 ? "[%s|%s|%s|%s]" : number == 1134 ? "Title" : "";
    };
    lib.host.askUser = [this](const char* title, const char* text, const char* b1, const char* b2,
                              const char* b3, const char* b4, int d, int s, int t) {
      questions.push_back({title, text, {b1, b2, b3, b4}, {d, s, t}});
      if (answers.empty()) return 2;
      int answer = answers.front();
      answers.erase(answers.begin());
      return answer;
    };
  }

  std::vector<std::string> output_ids() const {
    std::vector<std::string> ids;
    for (const ComponentRecord& c : lib.store.components) ids.push_back(c.outputId);
    return ids;
  }

  std::map<std::string, BankEntry> bank = {
      {"7732-18-5", {1, "H2O", "WATER-DB"}},      {"64-17-5", {1, "C2H5OH", "ETHANOL-DB"}},
      {"67-56-1", {1, "METHANOL", "METH-ALIAS"}}, {"71-43-2", {2, "IGNORED", "BENZ-ALIAS"}},
      {"74-82-8", {7, "CH4", "NOT-USED"}},        {"7440-37-1", {1, "Ar gas", "ARGON-DB"}},
      {"7782-44-7", {1, "h2o", "NOT-WATER"}},
  };
  std::vector<int> answers;
  std::vector<std::string> lookups;
  std::vector<Question> questions;
};

// The host's question text fills its slots; a directive in it is text.
TEST_F(DatabankCheck, TheHostsTextIsNoFormat) {
  lib.host.messageText = [](int number) { return number == 1133 ? "%s %99999999999d %G %n %s%%" : "Title"; };
  read("COMP-DEF\nCID water\nCAS-NR 7732-18-5\nEND\nEND\n");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "water %99999999999d %G %n H2O%");
}

const std::string kTwoKnown =
    "COMP-DEF\nCID water\nFORMULA H2O-F\nCAS-NR 7732-18-5\nFORMULA X\nEND\n"
    "CID ethanol\nCAS-NR 64-17-5\nEND\nEND\n";

TEST_F(DatabankCheck, QuestionAndButtons) {
  answers = {2};
  read("COMP-DEF\nCID water\nCAS-NR 7732-18-5\nEND\nEND\n");
  ASSERT_EQ(questions.size(), 1u);
  const Question& q = questions[0];
  EXPECT_EQ(q.title, "Title");
  EXPECT_EQ(q.text, "[water|H2O|H2O|water]");
  EXPECT_EQ(q.buttons, (std::vector<std::string>{" Y\\es ", " N\\o ", "Yes to a\\ll", "No\\ to all"}));
  EXPECT_EQ(q.numbers, (std::vector<int>{0, 1, -1}));
}

// Each answer to the first of two questions, and what the two components then hold.
TEST_F(DatabankCheck, EachAnswer) {
  struct Case {
    int first;
    size_t questionsAsked;
    std::vector<std::string> ids;
  };
  const Case cases[] = {
      {1, 2, {"H2O", "ETHANOL"}},    // Yes: the second is asked again and answered No
      {2, 2, {"WATER", "ETHANOL"}},  // No
      {3, 1, {"H2O", "C2H5OH"}},     // Yes to all
      {4, 1, {"WATER", "ETHANOL"}},  // No to all
  };
  for (const Case& c : cases) {
    lib.store.clear();
    questions.clear();
    answers = {c.first, 2};
    read(kTwoKnown);
    EXPECT_EQ(questions.size(), c.questionsAsked) << c.first;
    EXPECT_EQ(output_ids(), c.ids) << c.first;
    // The databank's alias replaces the FORMULA before it, whatever the answer,
    // and a FORMULA after it is ignored.
    EXPECT_EQ(lib.store.components[0].alias, "WATER-DB") << c.first;
    EXPECT_EQ(lib.store.components[1].alias, "ETHANOL-DB") << c.first;
    EXPECT_EQ(lib.standingAnswer, 0) << "the standing answer ends with the file";
  }
}

TEST_F(DatabankCheck, YesToAllTakesEveryNameAndLastsOneFile) {
  answers = {3};
  read("COMP-DEF\nCID water\nCAS-NR 7732-18-5\nEND\nCID methanol\nCAS-NR 67-56-1\nEND\nEND\n");
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(output_ids(), (std::vector<std::string>{"H2O", "METHANOL"}));
  // The next file asks again; its run starts with an empty store.
  lib.store.clear();
  answers = {2};
  read("COMP-DEF\nCID water2\nCAS-NR 7732-18-5\nEND\nEND\n");
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(lib.store.components.last().outputId, "WATER2");
}

TEST_F(DatabankCheck, NoQuestionWhenTheNameIsTheId) {
  read("COMP-DEF\nCID methanol\nCAS-NR 67-56-1\nEND\nEND\n");
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(lib.store.components[0].outputId, "METHANOL");
  EXPECT_EQ(lib.store.components[0].alias, "METH-ALIAS");
}

TEST_F(DatabankCheck, OtherLookupResults) {
  read(
      "COMP-DEF\nCID benzene\nFORMULA C6H6\nCAS-NR 71-43-2\nEND\n"
      "CID methane\nFORMULA CH4\nCAS-NR 74-82-8\nEND\n"
      "CID unknown\nFORMULA X\nCAS-NR 1-1-1\nEND\nEND\n");
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(output_ids(), (std::vector<std::string>{"BENZENE", "METHANE", "UNKNOWN"}));
  EXPECT_EQ(lib.store.components[0].alias, "BENZ-ALIAS");  // result 2: the alias only
  EXPECT_EQ(lib.store.components[1].alias, "CH4");
  EXPECT_EQ(lib.store.components[2].alias, "X");
}

TEST_F(DatabankCheck, EveryCasLineWithANumberLooksUp) {
  // A CAS-NR line without a value looks the earlier number up again; a
  // number too long for the field leaves the one before.
  read("COMP-DEF\nCID a\nCAS-NR\nCAS-NR 1-1-1\nCAS-NR\nCAS-NR 123456789-12-3\nEND\nEND\n");
  EXPECT_EQ(lookups, (std::vector<std::string>{"1-1-1", "1-1-1", "1-1-1"}));
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(DatabankCheck, ATakenNameFreesTheFormerId) {
  answers = {1};
  read("COMP-DEF\nCID water\nCAS-NR 7732-18-5\nEND\nCID water\nEND\nCID h2o\nEND\nEND\n");
  // WATER is free again once the first component took H2O; the databank's
  // name is not made unique.
  EXPECT_EQ(output_ids(), (std::vector<std::string>{"H2O", "WATER", "H2O-1"}));
  // So is a suffixed one.
  lib.store.clear();
  answers = {1};
  read("COMP-DEF\nCID water\nEND\nCID water\nCAS-NR 7732-18-5\nEND\nCID water\nEND\nEND\n");
  EXPECT_EQ(output_ids(), (std::vector<std::string>{"WATER", "H2O", "WATER-1"}));
}

// A databank name that is already another component's ID is not taken, so that
// no two components share one ID; nothing is asked about it.
TEST_F(DatabankCheck, ANameThatIsAnotherComponentsIdIsNotTaken) {
  struct Case {
    const char* what;
    std::string ppdx;
    std::vector<int> answers;
    size_t questionsAsked;
    std::vector<std::string> ids;
    std::vector<std::string> aliases;
    test::Messages messages;
  };
  auto warning = [](int line, const std::string& cid) {
    return "LINE " + std::to_string(line) + " - databank name <H2O> for component <" + cid +
           "> is the ID of another component - not taken";
  };
  const std::string kWaterTwice =
      "COMP-DEF\nCID H2O\nCAS-NR 7732-18-5\nEND\nCID WATER\nCAS-NR 7732-18-5\nEND\nEND\n";
  const std::string kTakenThenAgain =
      "COMP-DEF\nCID water\nCAS-NR 7732-18-5\nEND\nCID aqua\nCAS-NR 7732-18-5\nEND\nEND\n";
  const Case cases[] = {
      {"a file that gives water twice", kWaterTwice, {1}, 0, {"H2O", "WATER"}, {"WATER-DB", "WATER-DB"},
       {warning(6, "WATER")}},
      {"under a standing Yes to all", kTakenThenAgain, {3}, 1, {"H2O", "AQUA"}, {"WATER-DB", "WATER-DB"},
       {warning(6, "aqua")}},
      {"before an asked Yes", kTakenThenAgain, {1, 1}, 1, {"H2O", "AQUA"}, {"WATER-DB", "WATER-DB"},
       {warning(6, "aqua")}},
      {"under a standing No to all: nothing to take", kTakenThenAgain, {4}, 1, {"WATER", "AQUA"},
       {"WATER-DB", "WATER-DB"}, {}},
      {"another component's ID but for case", "COMP-DEF\nCID H2O\nEND\nCID oxygen\nCAS-NR 7782-44-7\nEND\nEND\n",
       {1}, 0, {"H2O", "OXYGEN"}, {"", "NOT-WATER"},
       {warning(5, "oxygen")}},
      {"an ID that is free", "COMP-DEF\nCID H2O\nEND\nCID meoh\nCAS-NR 67-56-1\nEND\nEND\n", {1}, 1,
       {"H2O", "METHANOL"}, {"", "METH-ALIAS"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lib.store.clear();
    std::remove("IKERROR.LOG");
    questions.clear();
    answers = c.answers;
    read(c.ppdx);
    EXPECT_EQ(questions.size(), c.questionsAsked);
    EXPECT_EQ(output_ids(), c.ids);
    std::vector<std::string> aliases;
    for (const ComponentRecord& component : lib.store.components) aliases.push_back(component.alias);
    EXPECT_EQ(aliases, c.aliases);
    EXPECT_EQ(messages(), c.messages);
  }
}

// The databank's name becomes an ID as a CID does: blanks turn into hyphens,
// since a blank would split the ID in both outputs, and letters are upper case.
TEST_F(DatabankCheck, TheNameIsMadeAnIdAsACidIs) {
  answers = {1};
  read("COMP-DEF\nCID argon\nCAS-NR 7440-37-1\nEND\nCID AR-GAS\nEND\nEND\n");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].text, "[argon|AR-GAS|AR-GAS|argon]");
  EXPECT_EQ(output_ids(), (std::vector<std::string>{"AR-GAS", "AR-GAS-1"}));
  // So a name that is the component's ID but for case asks nothing.
  lib.store.clear();
  read("COMP-DEF\nCID H2O\nCAS-NR 7782-44-7\nEND\nEND\n");
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(lib.store.components.last().outputId, "H2O");
}

}  // namespace
}  // namespace velgrin
