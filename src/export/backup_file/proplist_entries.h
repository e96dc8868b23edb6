// The PROPLIST entries of the data records of the backup-format file: every
// value of a table row becomes a numbered entry that names its quantity, its
// label and the value. The record writers describe each record once, in a
// GroupHeader built from its column plan, and hand over the values of each
// row; the pure-component records walk their values one quantity a value,
// the mixture records with the composition blocks of write_proplist_values.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "export/common/output.h"
#include "text/format.h"

namespace velgrin {

class Fields;

// What a data record's entries are labelled with.
struct GroupHeader {
  bool hasTemperature = false;
  std::string temperatureLabel;
  bool hasPressure = false;
  std::string pressureLabel;
  // The letters that assign the values of a line to quantities, in order;
  // the values past them belong to the property.
  std::string systemDef;
  bool hasProperty = false;
  std::string propertyName;
  std::string propertyLabel;
  std::vector<std::string> components;  // output IDs, in table order
};

// The unit of a unit setting as most labels give it: the text after its
// "=", without single quotes.
std::string unquoted_unit(std::string_view setting);

// The text of an entry between its number and its value, for each quantity
// of a record: made once, as every row has entries of the same quantities.
class EntryLabels {
 public:
  explicit EntryLabels(const GroupHeader& header);

  const GroupHeader& header() const { return header_; }
  const std::string& temperature() const { return temperature_; }
  const std::string& pressure() const { return pressure_; }
  const std::string& property() const { return property_; }

  // The quantities of the values of a block, one value per component.
  enum Block { kComposition, kFirstLiquid, kSecondLiquid, kVapour, kPerComponentProperty, kBlockCount };
  const std::string& component(Block block, std::size_t j) const { return blocks_[block][j]; }

  // The label of value k of a line without composition blocks: that of the
  // k-th letter, or past the letters the property's; null when the record
  // has no such quantity.
  const std::string* state_or_property(std::size_t k) const;

 private:
  GroupHeader header_;
  std::string temperature_;
  std::string pressure_;
  std::string property_;
  std::vector<std::string> blocks_[kBlockCount];
};

// The numbering of one record's entries, owned by the record writer and set
// to zero before the record's DATA list. Every value line takes the next
// number, also when it writes no entry.
struct EntryCounter {
  std::uint32_t number = 0;
  // No separator before the first value position of a mixture record.
  bool firstEntry = false;
};

// The number that every entry of one value line carries: the counter after
// the line has taken its number. Its digits are copied as one piece of kSize
// characters, into room that an entry has after them.
class EntryNumber {
 public:
  static constexpr std::size_t kSize = 16;
  explicit EntryNumber(EntryCounter& counter)
      : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + kSize, ++counter.number).ptr - digits_)) {}
  char* put(char* p) const {
    std::memcpy(p, digits_, kSize);
    return p + size_;
  }

 private:
  char digits_[kSize] = {};
  std::size_t size_ = 0;
};

// One entry: "%d" with the number, the label, the value, " <0> <0>" and
// then `after`. A relative deviation's value is written "\"%s%%\"". Inline,
// as there is an entry for every value of a table.
inline void write_entry(Output& out, const EntryNumber& number, const std::string& label, std::string_view value,
                        bool percent, std::string_view after) {
  constexpr std::string_view kTail = " <0> <0>";
  constexpr std::string_view kPercentTail = "%\" <0> <0>";
  size_t most = EntryNumber::kSize + label.size() + 1 + value.size() + kPercentTail.size() + after.size();
  out.put_in_place(most, [&](char* p) {
    p = number.put(p);
    p = std::copy(label.begin(), label.end(), p);
    if (percent) *p++ = '"';
    p = std::copy(value.begin(), value.end(), p);
    std::string_view tail = percent ? kPercentTail : kTail;
    p = std::copy(tail.begin(), tail.end(), p);
    return std::copy(after.begin(), after.end(), p);
  });
}

// The same for a data value written "%G" where the entry is put together.
inline void write_entry(Output& out, const EntryNumber& number, const std::string& label, double value,
                        std::string_view after) {
  constexpr std::string_view kTail = " <0> <0>";
  out.put_in_place(EntryNumber::kSize + label.size() + kGBufferSize + kTail.size() + after.size(), [&](char* p) {
    p = number.put(p);
    p = std::copy(label.begin(), label.end(), p);
    p += write_g(p, value);
    p = std::copy(kTail.begin(), kTail.end(), p);
    return std::copy(after.begin(), after.end(), p);
  });
}

enum class EntryKind { Deviation = 0, Data = 1 };

// The entries of one value line of a mixture record, given by the texts of
// its values: the letters of the SYSTEM-DEF, each X or Y a block of one value
// per component but the last, then the property. A separator stands before
// every value position but the record's first; a closing call closes the
// list after its last value.
void write_proplist_values(const Fields& values, const EntryLabels& labels, EntryKind kind, EntryCounter& counter,
                           Output& out, bool closing);

// The USING list and the start of the DATA list: one STD-DEV use before the
// DATA use of every row that hands on its deviations, so that the uses match
// the numbered entries.
void write_using_list(Output& out, const std::vector<char>& deviationRows);

// " \\ \n" closing, " / \n" otherwise.
void write_entry_separator(bool closing, Output& out);

// Removes a leading minus sign, the mark of a relative deviation; true when
// there was one.
bool strip_percent_marker(std::string_view& word);

}  // namespace velgrin
