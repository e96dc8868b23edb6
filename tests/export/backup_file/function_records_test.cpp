// The temperature-dependent parameter records written from FUNCTION blocks.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/write_context.h"
#include "support/test_support.h"
#include "export/backup_file/record_writers.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

// A store filled by hand and one FUNCTION pass over it, with the messages.
class FunctionPass {
 public:
  // The observer keeps a pointer to this object, so a pass must stay where it was built for as
  // long as its library may log. It copies each message, and a warning fails the test, since what
  // these tests expect are errors.
  FunctionPass() {
    lib.log.set_observer([this](bool warning, std::string_view message) {
      EXPECT_FALSE(warning) << message;
      messages.emplace_back(message);
    });
  }

  // Does by hand what makes a component usable by the writers: the record is indexed under its CID
  // and given the same text as output ID. The returned pointer is what a FUNCTION record refers
  // to, and tests hold several of them while adding more.
  ComponentRecord* component(const std::string& id) {
    ComponentRecord& c = lib.store.components.append();
    c.cid = id;
    lib.store.index_component(c);
    lib.store.set_output_id(c, id);
    return &c;
  }

  // A record as the reader leaves it: the property and unit lists carry one
  // empty entry more than there are properties.
  FunctionRecord& function(ComponentRecord* c, const std::string& name, std::vector<std::string> properties,
                           std::vector<std::string> units, std::optional<std::vector<double>> coefficients) {
    FunctionRecord& f = lib.store.functions.append();
    f.component = c;
    f.function = name;
    // Counted before the empty entry is added: PVL and T give a count of 2 and a list of 3.
    f.propertyCount = static_cast<int>(properties.size());
    properties.emplace_back();
    f.properties = std::move(properties);
    // An empty list leaves the units unset, which stands for a block without a UNIT line, not for
    // a line with empty units.
    if (!units.empty()) {
      units.emplace_back();
      f.units = std::move(units);
    }
    // No coefficients at all and an empty list both count 0, but only the first leaves the
    // optional empty, so the two cases can be told apart.
    f.coefficientCount = coefficients ? static_cast<int>(coefficients->size()) : 0;
    f.coefficients = std::move(coefficients);
    // One lower and one upper bound; they follow the coefficients in the written values, as UVAL8
    // = 273 and UVAL9 = 647 do after the seven of kAntoine.
    f.lowerBounds = std::vector<double>{273};
    f.upperBounds = std::vector<double>{647};
    return f;
  }

  // A new output each time, as every export has its own.
  std::string run() {
    WriteContext context = test::write_context(lib);
    Output out;
    write_function_records(context, out);
    return out.text();
  }

  // Counts records by a text that stands once in each header, so the result does not depend on the
  // parameter names.
  int records(const std::string& text) const {
    int n = 0;
    for (size_t at = text.find("\"T-DEPENDENT\""); at != std::string::npos; at = text.find("\"T-DEPENDENT\"", at + 1)) {
      ++n;
    }
    return n;
  }

  // Stands before lib because members are built in this order and destroyed in reverse: the folder
  // is there before the library and outlives it.
  test::ScratchDir dir;  // the log lands here
  Library lib;
  std::vector<std::string> messages;
};

// Seven values, as many as the PLXANT record takes ahead of its two bounds, so that NEL = 9 is
// filled without padding.
const std::vector<double> kAntoine = {73.6, -725, 0, 0, -7.3, 0.5, 2};

// The header names the parameter's own unit as N/sqm, while UNITLABEL2 names the block's unit in
// upper case; the values themselves are written as given.
TEST(FunctionRecords, ExantoineExampleLineForLine) {
  FunctionPass pass;
  ComponentRecord* water = pass.component("WATER");
  pass.function(water, "EXANTOINE", {"PVL", "T"}, {"Pa", "K"}, kAntoine);
  EXPECT_EQ(pass.run(),
            "? PROPERTIES PARAMETERS UNARY \"T-DEPENDENT\" \"PLXANT-1\" ?  ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = PLXANT SETNO = 1 UNITROW = 20 \n"
            " UNITLABEL = \"N/sqm\" TUNITROW = 22 TUNITLABEL = K NEL =  9 \\ \n"
            "\\ PVAL PARAMNAME2 = PLXANT CID = WATER UNITROW2 = 20 \n"
            " UNITLABEL2 = \"PA\" TUNITROW2 = 22 TUNITLABEL2 = K NEL2 =  9 \n"
            " UVAL1 = 73.6        <0> <0> UVAL2 = -725        <0> <0> \n"
            " UVAL3 = 0           <0> <0> UVAL4 = 0           <0> <0> \n"
            " UVAL5 = -7.3        <0> <0> UVAL6 = 0.5         <0> <0> \n"
            " UVAL7 = 2           <0> <0> UVAL8 = 273         <0> <0> \n"
            " UVAL9 = 647         <0> <0> \\ \n");
  EXPECT_TRUE(pass.messages.empty());
}

// The record has six places, four for coefficients and two for bounds. The two coefficients given
// fill UVAL1 and UVAL2, and the rest are zeros, written without the padding that given values get.
TEST(FunctionRecords, ShortListsFillWithZerosAndValuesRoundToSixDigits) {
  FunctionPass pass;
  FunctionRecord& f = pass.function(pass.component("A"), "WAGNER", {"PVL", "T"}, {"bar", "C"}, {{-7.76451, 1.45838}});
  // An unset lower bound and an empty upper one are two ways to have no value; both must end as 0,
  // in UVAL5 and UVAL6.
  f.lowerBounds.reset();
  f.upperBounds = std::vector<double>{};  // a LOWER-BOUND line for a block without X-properties
  // Ten significant digits, to be written as -7.76451.
  f.coefficients->front() = -7.764512345;
  EXPECT_EQ(pass.run(),
            "? PROPERTIES PARAMETERS UNARY \"T-DEPENDENT\" \"WAGNER-1\" ?  ; \"SI_MOLE\" ; \n"
            "\\ PROP-LIST PARAMNAME = WAGNER SETNO = 1 UNITROW = 20 \n"
            " UNITLABEL = \"N/sqm\" TUNITROW = 22 TUNITLABEL = K NEL =  6 \\ \n"
            "\\ PVAL PARAMNAME2 = WAGNER CID = A UNITROW2 = 20 \n"
            " UNITLABEL2 = \"BAR\" TUNITROW2 = 22 TUNITLABEL2 = C NEL2 =  6 \n"
            " UVAL1 = -7.76451    <0> <0> UVAL2 = 1.45838     <0> <0> \n"
            " UVAL3 = 0 <0> <0> UVAL4 = 0 <0> <0> \n"
            " UVAL5 = 0 <0> <0> UVAL6 = 0 <0> <0> \\ \n");
}

struct RefusalCase {
  const char* what;
  // A function and not a finished record, because each case needs a pass of its own to add its
  // component and block to.
  std::function<void(FunctionPass&)> build;
  std::string message;
};

TEST(FunctionRecords, RefusedBlocksWriteNothingAndSayWhy) {
  // The cases also fix the order of the checks and the spelling of names. A block without units is
  // refused for T although PVL has none either, so the temperature unit is looked at first. Some
  // messages repeat the block's spelling, as with exantoine, others the table's, as with KIR1 for
  // kir1.
  const std::vector<RefusalCase> cases = {
      {"an unknown function names no function",
       [](FunctionPass& p) { p.function(p.component("A"), "ANT", {"PVL", "T"}, {"Pa", "K"}, kAntoine); },
       "Sorry! Function <> is not supported by Corvane yet!"},
      {"a function without parameters is named as the table spells it",
       [](FunctionPass& p) { p.function(p.component("A"), "kir1", {"CPL", "T"}, {"J/(kmol*K)", "K"}, {{1}}); },
       "Sorry! Function <KIR1> is not supported by Corvane yet!"},
      {"a property the function does not give",
       [](FunctionPass& p) { p.function(p.component("A"), "DIP5", {"VIS", "T"}, {"cP", "K"}, {{1}}); },
       "Property <VIS> in FUNCTION DIP5 is not supported by Corvane - no Data written."},
      {"a temperature unit names the function as the block does",
       [](FunctionPass& p) { p.function(p.component("A"), "exantoine", {"PVL", "T"}, {"Pa", "degC"}, kAntoine); },
       "Unit <degC> for property <T> in FUNCTION exantoine is not supported by Corvane - no Data written."},
      {"a result unit names the function as the table does",
       [](FunctionPass& p) { p.function(p.component("A"), "exantoine", {"PVL", "T"}, {"J", "K"}, kAntoine); },
       "Unit <J> for property <PVL> in FUNCTION EXANTOINE is not supported by Corvane - no Data written."},
      {"a block without a UNIT line has empty units",
       [](FunctionPass& p) { p.function(p.component("A"), "EXANTOINE", {"PVL", "T"}, {}, kAntoine); },
       "Unit <> for property <T> in FUNCTION EXANTOINE is not supported by Corvane - no Data written."},
      {"no COEFFICIENTS line",
       [](FunctionPass& p) { p.function(p.component("A"), "Exantoine", {"PVL", "T"}, {"Pa", "K"}, std::nullopt); },
       "No coefficients entry for Function <Exantoine> - no Data written."},
      {"a COEFFICIENTS line without values",
       [](FunctionPass& p) { p.function(p.component("A"), "EXANTOINE", {"PVL", "T"}, {"Pa", "K"}, {{}}); },
       "No coefficients entry for Function <EXANTOINE> - no Data written."},
      {"more coefficients than the parameter holds",
       [](FunctionPass& p) { p.function(p.component("A"), "WAGNER", {"PVL", "T"}, {"Pa", "K"}, {{1, 2, 3, 4, 5}}); },
       "Number of coefficients of PPDX Function <WAGNER> is more than CORVANE function <WAGNER> - no Data written."},
      {"no component",
       [](FunctionPass& p) { p.function(nullptr, "EXANTOINE", {"PVL", "T"}, {"Pa", "K"}, kAntoine); },
       "No component given in FUNCTION <EXANTOINE> - no Data written."},
  };
  for (const RefusalCase& c : cases) {
    FunctionPass pass;
    c.build(pass);
    EXPECT_EQ(pass.run(), "") << c.what;
    // Comparing with a list of one also proves that a refused block is reported once and that no
    // later check adds a second message.
    EXPECT_EQ(pass.messages, std::vector<std::string>{c.message}) << c.what;
  }
}

// The property, units and component are ones that EXANTOINE is accepted with, which leaves the
// function name as the reason for the refusal.
TEST(FunctionRecords, EveryUnsupportedFunctionIsRefused) {
  for (const char* name : {"WATSON", "ANTOINE", "EPOLYNOM", "KIRCHOFF", "CPL2", "KIR1"}) {
    FunctionPass pass;
    pass.function(pass.component("A"), name, {"PVL", "T"}, {"Pa", "K"}, {{1}});
    EXPECT_EQ(pass.run(), "") << name;
    EXPECT_EQ(pass.messages, std::vector<std::string>{std::string("Sorry! Function <") + name +
                                                      "> is not supported by Corvane yet!"});
  }
}

TEST(FunctionRecords, TheFirstPropertyOtherThanTDecides) {
  struct Case {
    const char* function;
    std::vector<std::string> properties;
    // Runs parallel to the properties: in the RACKETT case den is the second property and L the
    // second phase. Unset means the block has no phase list.
    std::optional<std::vector<std::string>> phases;
    std::vector<std::string> units;
    const char* parameter;  // none: nothing written
  };
  // The phase picks the parameter. VOL gives VLPO without a phase list and VSPO with S, but a list
  // that holds only $ is refused. Lists with T first check that neither property nor unit is taken
  // from a fixed place.
  const std::vector<Case> cases = {
      {"POLYNOM", {"VOL", "T"}, std::nullopt, {"m^3/kmol", "K"}, "VLPO"},
      {"POLYNOM", {"VOL", "T"}, {{"S", "$"}}, {"m^3/kmol", "K"}, "VSPO"},
      {"POLYNOM", {"VOL", "T"}, {{"$", "$"}}, {"m^3/kmol", "K"}, nullptr},
      {"POLYNOM", {"CP", "T"}, {{"LIQUID", "$"}}, {"J/(kmol*K)", "K"}, "CPLPO"},
      {"RACKETT", {"T", "den"}, {{"$", "L"}}, {"K", "kmol/m^3"}, "DNLDIP"},
      {"DIP5", {"T", "VIS"}, std::nullopt, {"K", "cP"}, nullptr},
      {"SUTHERLAND", {"T", "VIS"}, {{"$", "V"}}, {"K", "cP"}, "MUVSUT"},
  };
  for (const Case& c : cases) {
    FunctionPass pass;
    FunctionRecord& f = pass.function(pass.component("A"), c.function, c.properties, c.units, {{1}});
    f.phases = c.phases;
    std::string text = pass.run();
    std::string where = std::string(c.function) + " " + c.properties[0] + " " + c.properties[1];
    if (c.parameter) {
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // text begins with the header; a first record is numbered 1.
      EXPECT_EQ(text.rfind(std::string("? PROPERTIES PARAMETERS UNARY \"T-DEPENDENT\" \"") + c.parameter + "-1\"", 0),
                0u)
          << where << "\n" << text;
      // T stands first in some cases and second in others, so K is found here only if the unit is
      // taken from the same place as T.
      EXPECT_NE(text.find(" TUNITLABEL2 = K "), std::string::npos) << where;
      EXPECT_TRUE(pass.messages.empty()) << where;
    } else {
      EXPECT_EQ(text, "") << where;
      EXPECT_EQ(pass.messages.size(), 1u) << where;
    }
  }
}

TEST(FunctionRecords, EachRowWritesAComponentOnce) {
  FunctionPass pass;
  std::vector<ComponentRecord*> components;
  for (int i = 1; i <= 12; ++i) components.push_back(pass.component("C" + std::to_string(i)));
  for (ComponentRecord* c : components) pass.function(c, "EXANTOINE", {"PVL", "T"}, {"Pa", "K"}, kAntoine);
  // However many components a row has seen, a repeated one is refused.
  pass.function(components[10], "EXANTOINE", {"PVL", "T"}, {"kPa", "K"}, kAntoine);
  // kPa is accepted for PVL, so the repeated component is the only reason to refuse this block and
  // the one before it.
  pass.function(components[0], "EXANTOINE", {"PVL", "T"}, {"kPa", "K"}, kAntoine);
  // The check is per row: VISV and VIS in the vapour both give MUVPO.
  pass.function(components[0], "POLYNOM", {"VISV", "T"}, {"cP", "K"}, {{1}});
  // With the phase V set below, this block gives MUVPO for the same component as the VISV block
  // above, yet from another row, so both are written.
  FunctionRecord& vapour = pass.function(components[0], "POLYNOM", {"VIS", "T"}, {"cP", "K"}, {{1}});
  vapour.phases = std::vector<std::string>{"V", "$"};
  // A block refused for its coefficients still counts as written.
  pass.function(components[1], "WAGNER", {"PVL", "T"}, {"Pa", "K"}, {{1, 2, 3, 4, 5}});
  // Four coefficients fit WAGNER, so this block would be written if the refused one before it had
  // not already claimed the component.
  pass.function(components[1], "WAGNER", {"PVL", "T"}, {"Pa", "K"}, {{1, 2, 3, 4}});

  // Twelve EXANTOINE blocks and the two POLYNOM ones; the two repeats and both WAGNER blocks write
  // nothing. The four messages come in the order of the blocks.
  EXPECT_EQ(pass.records(pass.run()), 14);
  EXPECT_EQ(pass.messages,
            (std::vector<std::string>{
                "Parameters <PLXANT> for Component <C11> were duplicate in FUNCTION EXANTOINE - no Data written for "
                "the second Data.",
                "Parameters <PLXANT> for Component <C1> were duplicate in FUNCTION EXANTOINE - no Data written for "
                "the second Data.",
                "Number of coefficients of PPDX Function <WAGNER> is more than CORVANE function <WAGNER> - no Data "
                "written.",
                "Parameters <WAGNER> for Component <C2> were duplicate in FUNCTION WAGNER - no Data written for the "
                "second Data.",
            }));
}

TEST(FunctionRecords, EveryPassStartsWithEmptyLists) {
  FunctionPass pass;
  pass.function(pass.component("A"), "EXANTOINE", {"PVL", "T"}, {"Pa", "K"}, kAntoine);
  std::string first = pass.run();
  EXPECT_EQ(pass.records(first), 1);
  // Lists kept from the first pass would refuse A as a duplicate, and a kept record number would
  // turn PLXANT-1 into PLXANT-2; equal text rules out both.
  EXPECT_EQ(pass.run(), first);
  EXPECT_TRUE(pass.messages.empty());
}

// FUNCTION coefficients are written unconverted, so a unit that the
// simulator's name would change (a dropped prefix, millipascal named as
// megapascal) refuses the block.
TEST(FunctionRecords, UnitsThatKeepTheirMeaningAreAcceptedEndToEnd) {
  struct Case {
    const char* function;
    const char* property;
    const char* unit;
    bool accepted;
  };
  // The pairs that matter differ only in a prefix: kPa is accepted but MPa and mPa are not, and
  // N/m is accepted but mN/m is not.
  const std::vector<Case> cases = {
      {"EXANTOINE", "PVL", "kPa", true},     {"EXANTOINE", "PVL", "Pa", true},
      {"EXANTOINE", "PVL", "bar", true},     {"DIP4", "HLV", "kJ/kmol", true},
      {"DIP4", "HLV", "J/mol", true},        {"DIP4", "SFTN", "N/m", true},
      {"DIP5", "KV", "W/(m*K)", true},       {"VIS1", "VISL", "cP", true},
      {"EXANTOINE", "PVL", "MPa", false},    {"EXANTOINE", "PVL", "mbar", false},
      {"EXANTOINE", "PVL", "mPa", false},    {"DIP4", "SFTN", "mN/m", false},
      {"DIP5", "KV", "mW/(m*K)", false},
  };
  for (const Case& c : cases) {
    // Goes through the reader as text and not through FunctionPass, so the unit's spelling and
    // case must survive reading too.
    std::string ppdx = std::string("COMP-DEF\nCID water\nFORMULA H2O\nEND\nEND\nPURE-COMP-DATA\nFUNCTION\n") +
                       "COMPONENT water\nNAME " + c.function + "\nPROPERTY " + c.property + " T\nUNIT \"" + c.unit +
                       "\" K\nLOWER-BOUND 273\nUPPER-BOUND 373\nCOEFFICIENTS 1 2 3\nEND\nEND\n";
    test::Conversion result = test::convert_text(ppdx, 1);
    // A refused block is only a message in the log: the conversion as a whole still returns 0.
    EXPECT_EQ(result.result, 0) << c.unit;
    bool written = result.output.find("\"T-DEPENDENT\"") != std::string::npos;
    EXPECT_EQ(written, c.accepted) << c.unit << "\n" << result.log;
    std::string message = std::string("ERROR  : Unit <") + c.unit + "> for property <" + c.property +
                          "> in FUNCTION " + c.function + " is not supported by Corvane - no Data written.\n";
    // An accepted unit must leave no log file at all. For a refused one only the start of the log
    // is compared, as more text may follow the message.
    if (c.accepted) EXPECT_FALSE(result.logWritten) << c.unit << "\n" << result.log;
    else EXPECT_EQ(result.log.rfind(message, 0), 0u) << c.unit << "\n" << result.log;
  }
}

}  // namespace
}  // namespace velgrin
