// KEY blocks of the SOURCE paragraph: one source-key record per block, with
// the bibliographic details of its lines.
#include "reader/read_context.h"
#include "reader/blocks/block_handler.h"
#include "reader/field_checks.h"
#include "text/fields.h"

namespace velgrin {
namespace {

struct BibliographicKeyword {
  const char* keyword;
  // A pointer to member, so that the one loop in data() can fill whichever field the row names.
  std::string SourceKeyRecord::*field;
  int width;
  int mode;  // the value is the first quoted text, or the first field
};

constexpr BibliographicKeyword kBibliographicKeywords[] = {
    {"AUTHOR", &SourceKeyRecord::author, 256, kQuoted},
    {"TITLE", &SourceKeyRecord::title, 256, kQuoted},
    {"JOURNAL", &SourceKeyRecord::journal, 256, kQuoted},
    {"CODEN", &SourceKeyRecord::coden, 10, kBlankSeparated},
    {"VOLUME", &SourceKeyRecord::volume, 11, kBlankSeparated},
    {"ISSUE", &SourceKeyRecord::issue, 11, kBlankSeparated},
    {"PAGE", &SourceKeyRecord::page, 30, kBlankSeparated},
    {"YEAR", &SourceKeyRecord::year, 10, kBlankSeparated},
    {"ISBN", &SourceKeyRecord::isbn, 10, kBlankSeparated},
};

class SourceKeyHandler : public BlockHandler {
 public:
  explicit SourceKeyHandler(ReadContext& context) : context_(context) {}

  LineResult open(std::string_view line, int lineNumber) override {
    // A line without exactly two tokens adds no record; current_ is still null from close(), so
    // the block's data lines are refused.
    Fields tokens;
    // The keyword and one key, quoted if it holds blanks.
    if (split_tokens(line, tokens, 2) != 2) return LineResult::Taken;
    // Cleared before append(): if that throws for lack of memory, the dispatcher carries on, and
    // later lines must not land in an older record.
    current_ = nullptr;
    SourceKeyRecord& source = context_.store.sourceKeys.append();
    current_ = &source;
    copy_bounded(context_.log, source.key, tokens[1], 17, lineNumber);
    // A key that was too long was not copied; its record stays in the store unindexed, and its
    // details are still read.
    if (!source.key.empty()) context_.store.index_source_key(source);
    return LineResult::Taken;
  }

  LineResult data(std::string_view line, int lineNumber) override {
    if (!current_) {
      context_.log.error("LINE %d - SOURCE is initialized", lineNumber);
      return LineResult::Refused;
    }
    // The first row whose keyword starts the line decides: YEAR 1987 splits into two fields at
    // blanks and puts 1987 in year. A keyword without a value leaves the field alone, and a
    // repeated one overwrites it.
    for (const BibliographicKeyword& entry : kBibliographicKeywords) {
      if (!starts_with_keyword(line, entry.keyword)) continue;
      Fields fields;
      if (split_fields(line, fields, 2, entry.mode) == 2) {
        copy_bounded(context_.log, current_->*entry.field, fields[1], entry.width, lineNumber);
      }
      return LineResult::Taken;
    }
    context_.log.error("LINE %d - unrecognized keyword in SOURCE \n", lineNumber);
    return LineResult::Refused;
  }

  void close() override { current_ = nullptr; }

 private:
  ReadContext& context_;
  // Points into the store, which owns the record; null whenever no record is being filled.
  SourceKeyRecord* current_ = nullptr;
};

}  // namespace

std::unique_ptr<BlockHandler> make_source_key_handler(ReadContext& context) {
  return std::make_unique<SourceKeyHandler>(context);
}

}  // namespace velgrin
