// CID blocks of the COMP-DEF paragraph: one component record per block, its
// unique output ID, and the databank's name for its CAS number.
#include <charconv>
#include <iterator>
#include <string>
#include <unordered_map>

#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/field_checks.h"
#include "text/fields.h"
#include "text/format.h"
#include "text/numbers.h"
#include "text/text.h"

namespace velgrin {
namespace {

constexpr std::string_view kStructureMethods[] = {
    "LYDERSEN",
    "JOBACK",
    "UNIFAC",
    "D-UNIFAC",
    "L_UNIFAC",
};

constexpr const char* kDatabankName = "MAINDB";
constexpr const char* kAnswerButtons[] = {" Y\\es ", " N\\o ", "Yes to a\\ll", "No\\ to all"};
constexpr int kAnswerYes = 1;
constexpr int kAnswerYesToAll = 3;
constexpr int kAnswerNoToAll = 4;
constexpr int kQuestionText = 1133;
constexpr int kQuestionTitle = 1134;

constexpr size_t kOutputIdLength = 8;
constexpr int kLastSuffix = 9999;
// A STRUCTURE entry holds at most this many groups.
constexpr int kStructureGroups = 19;

// The candidates for an output ID by the length of their suffix: the first 8
// characters alone, then shorter cuts followed by "-1" to "-9", "-10" to
// "-99", and so on, always within 8 characters. Within one class a
// candidate depends only on the cut and the number.
struct SuffixClass {
  int first;
  int last;
  size_t cut;
};
constexpr SuffixClass kSuffixClasses[] = {
    {0, 0, kOutputIdLength},
    {1, 9, kOutputIdLength - 2},
    {10, 99, kOutputIdLength - 3},
    {100, 999, kOutputIdLength - 4},
    {1000, kLastSuffix, kOutputIdLength - 5},
};
constexpr size_t kClassCount = std::size(kSuffixClasses);

std::string candidate_id(std::string_view cut, int i) {
  std::string candidate(cut);
  if (i == 0) return candidate;
  char digits[8];
  auto end = std::to_chars(digits, digits + sizeof digits, i).ptr;
  candidate.push_back('-');
  candidate.append(digits, end);
  return candidate;
}

class ComponentHandler : public BlockHandler {
 public:
  explicit ComponentHandler(ReadContext& context) : context_(context) {}

  LineResult open(std::string_view line, int lineNumber) override {
    Fields tokens;
    // The keyword and one identifier, quoted if it holds blanks.
    if (split_tokens(line, tokens, 42) != 2) {
      // The block's lines are passed over without a message each, and the
      // lines that name the component later say "unknown CID".
      current_ = nullptr;
      context_.log.warning(
          "LINE %d - CID line needs exactly one identifier, quoted if it holds blanks - component not read",
          lineNumber);
      return LineResult::Refused;
    }
    std::string identifier(tokens[1]);
    blanks_to_dashes(identifier);

    current_ = nullptr;
    std::string outputId;
    copy_bounded(context_.log, outputId, identifier, 20, lineNumber);
    make_unique_id(outputId, identifier, lineNumber);

    ComponentRecord& component = context_.store.components.append();
    component.line = lineNumber;
    current_ = &component;
    copy_bounded(context_.log, component.cid, identifier, 20, lineNumber);
    if (!component.cid.empty()) context_.store.index_component(component);
    context_.store.set_output_id(component, outputId);
    return LineResult::Taken;
  }

  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) return LineResult::Taken;
    if (starts_with_keyword(line, "NAME")) return read_name(line, lineNumber);
    if (starts_with_keyword(line, "SYNONYM")) return read_synonym(line, lineNumber);
    if (starts_with_keyword(line, "CAS-NR")) return read_cas_number(line, lineNumber);
    if (starts_with_keyword(line, "FORMULA")) return read_formula(line, lineNumber);
    if (starts_with_keyword(line, "STRUCTURE")) return read_structure(line, lineNumber);
    context_.log.error("LINE %d - unrecognized keyword in COMP-DEF \n", lineNumber);
    return LineResult::Refused;
  }

  void close() override { current_ = nullptr; }

 private:
  // Turns the identifier into an output ID that no component has yet: the
  // first free candidate, trying the classes in order. When every one is
  // taken the identifier stays whole, and is reported, as it may then name
  // two components.
  void make_unique_id(std::string& identifier, std::string_view cid, int lineNumber) {
    if (identifier.empty()) return;
    upper_in_place(identifier);
    for (size_t k = 0; k < kClassCount; ++k) {
      const SuffixClass& suffixes = kSuffixClasses[k];
      std::string_view cut = std::string_view(identifier).substr(0, suffixes.cut);
      // Every candidate of the class before the remembered one is taken, so
      // that many identifiers with the same cut do not try them all again.
      auto hint = nextCandidate_[k].try_emplace(std::string(cut), suffixes.first).first;
      for (int& next = hint->second; next <= suffixes.last; ++next) {
        std::string candidate = candidate_id(cut, next);
        if (!context_.store.output_id_exists(candidate)) {
          ++next;
          identifier = std::move(candidate);
          return;
        }
      }
    }
    context_.log.error("LINE %d - no free output ID for component <%s> - written as <%s>, which may not be unique",
                       lineNumber, cid, identifier);
  }

  LineResult read_name(std::string_view line, int lineNumber) {
    Fields fields;
    if (split_fields(line, fields, 2, kQuoted) == 2)
      copy_bounded(context_.log, current_->name, fields[1], 256, lineNumber);
    return LineResult::Taken;
  }

  LineResult read_synonym(std::string_view line, int lineNumber) {
    Fields fields;
    if (split_fields(line, fields, 2, kQuoted) != 2) return LineResult::Taken;
    std::string synonym;
    copy_bounded(context_.log, synonym, fields[1], 256, lineNumber);
    current_->synonyms.push_back(std::move(synonym));
    current_->synonymCount = static_cast<int>(current_->synonyms.size());
    return LineResult::Taken;
  }

  LineResult read_cas_number(std::string_view line, int lineNumber) {
    Fields fields;
    if (split_fields(line, fields, 2, kBlankSeparated) == 2) {
      copy_bounded(context_.log, current_->casNumber, fields[1], 12, lineNumber);
    }
    if (!current_->casNumber.empty()) check_databank(*current_, lineNumber);
    return LineResult::Taken;
  }

  // The formula is written as the component's alias, so a formula with a
  // blank would arrive cut short: the part not read is reported.
  LineResult read_formula(std::string_view line, int lineNumber) {
    Fields fields;
    if (split_fields(line, fields, 3, kBlankSeparated) >= 2 && current_->alias.empty()) {
      copy_bounded(context_.log, current_->alias, fields[1], 256, lineNumber);
      report_extra_field(context_.log, fields, 2, "FORMULA", lineNumber);
    }
    return LineResult::Taken;
  }

  LineResult read_structure(std::string_view line, int lineNumber) {
    Fields fields;
    // Room for one group more than an entry holds, to see that one is lost.
    int n = split_fields(line, fields, 4 + 2 * (kStructureGroups + 1), kBlankSeparated);
    if (n < 2 || !find_in_table(kStructureMethods, fields[1])) {
      context_.log.error("LINE %d - unknown STRUCTURE", lineNumber);
      return LineResult::Refused;
    }
    if (n < 4) return LineResult::Taken;
    int pairs = (n - 4) / 2;
    if (pairs > kStructureGroups) {
      context_.log.error("LINE %d - too many STRUCTURE groups, only the first %i taken", lineNumber,
                     kStructureGroups);
      pairs = kStructureGroups;
    }
    StructureEntry entry;
    copy_bounded(context_.log, entry.method, fields[1], 256, lineNumber);
    copy_bounded(context_.log, entry.label, fields[2], 20, lineNumber);
    entry.number = read_int(fields[3]);
    for (int i = 0; i < pairs; ++i) {
      StructureGroup group;
      copy_bounded(context_.log, group.group, fields[4 + 2 * i], 20, lineNumber);
      group.count = read_int(fields[5 + 2 * i]);
      entry.groups.push_back(std::move(group));
    }
    current_->structures.push_back(std::move(entry));
    current_->structureCount = static_cast<int>(current_->structures.size());
    return LineResult::Taken;
  }

  // Asks the host's databank for the names of the component's CAS number and,
  // when it knows the component under another name that no other component
  // has as its ID, asks the user whether to take that name as the output ID.
  void check_databank(ComponentRecord& component, int lineNumber) {
    // The host fills at most 8 and 16 characters; the ends stay NUL whatever
    // it writes.
    char name[9] = {};
    char alias[17] = {};
    int found = context_.host.lookupCas(kDatabankName, name, alias, component.casNumber.c_str());
    name[8] = alias[16] = '\0';
    if (found == 2) {
      component.alias = alias;
      return;
    }
    if (found != 1) return;
    // Made an ID the way a CID is: a blank would split the ID in the output.
    std::string id(name);
    blanks_to_dashes(id);
    upper_in_place(id);
    // Two components under one ID would be read as one by the simulator.
    if (context_.standingAnswer != kAnswerNoToAll && is_another_components_id(component, id)) {
      context_.log.warning(
          "LINE %d - databank name <%s> for component <%s> is the ID of another component - not taken", lineNumber, id,
          component.cid);
    } else if (takes_name(component, id)) {
      context_.store.set_output_id(component, id);
      // The component's former ID may be free again.
      for (auto& hints : nextCandidate_) hints.clear();
    }
    component.alias = alias;
  }

  // Output IDs are unique, so the component's own ID is held by no other.
  bool is_another_components_id(const ComponentRecord& component, const std::string& id) const {
    return !iequals(id, component.outputId) && context_.store.output_id_exists(id);
  }

  // Whether the user, now or by an earlier "to all", takes the name as the ID.
  bool takes_name(const ComponentRecord& component, const std::string& id) {
    int answer = context_.standingAnswer;
    if (answer == 0) {
      if (component.outputId == id) return false;
      answer = ask_user(component.cid, id);
      if (answer >= kAnswerYesToAll) context_.standingAnswer = answer;
    }
    return answer == kAnswerYes || answer == kAnswerYesToAll;
  }

  int ask_user(const std::string& cid, const std::string& name) {
    const char* questionText = context_.host.messageText(kQuestionText);
    const char* title = context_.host.messageText(kQuestionTitle);
    // The host's text has a slot for each of the four texts; it is not read
    // as a format, which a text from outside must never be.
    std::string question = fill_slots(questionText ? questionText : "", {cid, name, name, cid});
    return context_.host.askUser(title ? title : "", question.c_str(), kAnswerButtons[0], kAnswerButtons[1],
                             kAnswerButtons[2], kAnswerButtons[3], 0, 1, -1);
  }

  ReadContext& context_;
  ComponentRecord* current_ = nullptr;
  // Per suffix class and cut of an upper-cased identifier: the first
  // candidate number that may still be free.
  std::unordered_map<std::string, int> nextCandidate_[kClassCount];
};

}  // namespace

std::unique_ptr<BlockHandler> make_component_handler(ReadContext& context) {
  return std::make_unique<ComponentHandler>(context);
}

}  // namespace velgrin
