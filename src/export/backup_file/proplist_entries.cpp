/*
 * Turns the field texts of one table line into PROPLIST entries by walking the letters of the
 * SYSTEM-DEF text beside the values. EntryLabels builds the label texts from a GroupHeader, so
 * that the rows of a record can share them, and each write_proplist_values call runs a fresh
 * EntryWalk over one line. The walk starts again at the first letter, while the caller's
 * EntryCounter carries the count and the separator state from line to line. The lines have to come
 * in the order that write_using_list announced.
 */
#include "export/backup_file/proplist_entries.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "text/fields.h"
#include "text/format.h"
#include "units/unit_categories.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

// " PROPLIST = \"%s%s\" PROPLABEL = \"%s\" VALUE = " with the quantity, the
// name and the label.
std::string entry_label(std::string_view quantity, std::string_view name, std::string_view label) {
  // Callers here pass the same text as name and label: X1_ with component C1 gives PROPLIST
  // "X1_C1" and PROPLABEL "C1".
  return format(" PROPLIST = \"%s%s\" PROPLABEL = \"%s\" VALUE = ", quantity, name, label);
}

// One call's walk over the values of its line, along the letters of the
// SYSTEM-DEF text and then the property.
class EntryWalk {
 public:
  EntryWalk(const Fields& values, const EntryLabels& labels, EntryKind kind, EntryCounter& counter, Output& out,
            bool closing)
      : values_(values),
        labels_(labels),
        header_(labels.header()),
        kind_(kind),
        counter_(counter),
        number_(counter),
        out_(out),
        closing_(closing) {}

  // The loop puts a separator before a step, not after it, so a call need not know whether another
  // line follows. Closing adds one round: with three values end is 4, and the round at position 3
  // writes just the closing separator. An empty line gets no such round and writes nothing.
  void run() {
    size_t count = values_.size();
    size_t end = count + (closing_ && count > 0 ? 1 : 0);
    size_t position = 0;
    while (position < end) {
      if (counter_.firstEntry) {
        counter_.firstEntry = false;
      } else {
        write_entry_separator(closing_ && position == count, out_);
      }
      if (position == count) return;
      Step step = take(position);
      // The block has already written the closing separator; going on would write it twice.
      if (step.closed) return;
      position = step.next;
    }
  }

 private:
  struct Step {
    size_t next;
    bool closed;
  };

  // The word at a position, without its percent marker in a deviation call.
  std::string_view word(size_t position, bool& percent) const {
    std::string_view w = values_[position];
    // A leading minus is a marker only in a deviation line: "-5" becomes "5" with percent set,
    // while in a data line it stays a negative number.
    percent = kind_ == EntryKind::Deviation && strip_percent_marker(w);
    return w;
  }

  void entry(const std::string& label, std::string_view value, bool percent) {
    write_entry(out_, number_, label, value, percent, {});
  }

  Step take(size_t position) {
    bool percent = false;
    std::string_view value = word(position, percent);
    const std::string& letters = header_.systemDef;
    // In a table of one component the composition blocks hold no values and
    // take no position.
    while (letter_ < letters.size() && (letters[letter_] == 'X' || letters[letter_] == 'Y') &&
           header_.components.size() == 1) {
      ++letter_;
    }
    if (letter_ >= letters.size()) return take_property(position, value, percent);
    char letter = letters[letter_];
    if (letter == 'T' || letter == 'P') {
      bool temperature = letter == 'T';
      // A star, or a quantity the header lacks, writes no entry but still uses up its position and
      // letter, which keeps later values under their own labels.
      if ((temperature ? header_.hasTemperature : header_.hasPressure) && value != "*") {
        entry(temperature ? labels_.temperature() : labels_.pressure(), value, percent);
      }
      ++letter_;
      return {position + 1, false};
    }
    if ((letter == 'X' || letter == 'Y') && !header_.components.empty()) {
      // Must be chosen before letter_ moves on, as composition_block looks at the neighbours of
      // the current letter.
      EntryLabels::Block block = letter == 'Y' ? EntryLabels::kVapour : composition_block();
      ++letter_;
      // With TPXXY and three components, positions 2 and 3 are X1_, 4 and 5 X2_, 6 and 7 Y_. The
      // check for empty components keeps the subtraction from wrapping.
      return take_block(position, header_.components.size() - 1, block);
    }
    return {position + 1, false};
  }

  // X2_ after an X, X1_ before one, else X_.
  EntryLabels::Block composition_block() const {
    const std::string& letters = header_.systemDef;
    if (letter_ != 1 && letter_ > 0 && letters[letter_ - 1] == 'X') return EntryLabels::kSecondLiquid;
    if (letter_ + 1 < letters.size() && letters[letter_ + 1] == 'X') return EntryLabels::kFirstLiquid;
    return EntryLabels::kComposition;
  }

  // Past the letters: the property, or one value per component for the
  // per-component properties.
  Step take_property(size_t position, std::string_view value, bool percent) {
    if (!header_.hasProperty) return {position + 1, false};
    const std::string& name = header_.propertyName;
    if (name == "HNRYMX" || name == "GAMMA") {
      return take_block(position, header_.components.size(), EntryLabels::kPerComponentProperty);
    }
    if (value != "*") entry(labels_.property(), value, percent);
    return {position + 1, false};
  }

  // Consecutive values labelled with the components in order; a star leaves
  // no trace, and the walk never reads past the line's last value.
  Step take_block(size_t position, size_t size, EntryLabels::Block block) {
    size_t count = values_.size();
    for (size_t j = 0; j < size; ++j) {
      bool percent = false;
      std::string_view value = word(position, percent);
      bool last = j + 1 == size;
      if (value != "*") {
        entry(labels_.component(block, j), value, percent);
        if (!last) {
          // run() sees a block as one step, so separators inside it are written here.
          bool closes = closing_ && position + 1 == count;
          write_entry_separator(closes, out_);
          if (closes) return {position + 1, true};
        }
      }
      if (last) return {position + 1, false};
      // The line ended inside the block. If its last value was a star, no separator followed it,
      // and a closing run() adds one in its extra round.
      if (++position == count) return {position, false};
    }
    return {position + 1, false};
  }

  const Fields& values_;
  const EntryLabels& labels_;
  const GroupHeader& header_;
  EntryKind kind_;
  EntryCounter& counter_;
  EntryNumber number_;
  Output& out_;
  bool closing_;
  size_t letter_ = 0;
};

}  // namespace

std::string unquoted_unit(std::string_view setting) {
  std::string unit = unit_setting_value(setting);
  unit.erase(std::remove(unit.begin(), unit.end(), '\''), unit.end());
  return unit;
}

EntryLabels::EntryLabels(const GroupHeader& header)
    : header_(header),
      temperature_(entry_label("TEMPERATURE_", header.temperatureLabel, header.temperatureLabel)),
      pressure_(entry_label("PRESSURE_", header.pressureLabel, header.pressureLabel)),
      property_(entry_label(header.propertyName + "_", header.propertyLabel, header.propertyLabel)) {
  // The order must agree with the EntryLabels::Block values, which select the labels during the
  // walk.
  const std::string quantities[kBlockCount] = {"X_", "X1_", "X2_", "Y_", header.propertyName + "_"};
  for (int block = 0; block < kBlockCount; ++block) {
    for (const std::string& component : header.components) {
      blocks_[block].push_back(entry_label(quantities[block], component, component));
    }
  }
}

// For TPX with all units and a property, k of 0, 1 and 3 give temperature, pressure and property;
// 2 gives null.
const std::string* EntryLabels::state_or_property(std::size_t k) const {
  char letter = k < header_.systemDef.size() ? header_.systemDef[k] : 0;
  if (letter == 'T' && header_.hasTemperature) return &temperature_;
  if (letter == 'P' && header_.hasPressure) return &pressure_;
  if (letter == 0 && header_.hasProperty) return &property_;
  return nullptr;
}

void write_proplist_values(const Fields& values, const EntryLabels& labels, EntryKind kind, EntryCounter& counter,
                           Output& out, bool closing) {
  // While the count is zero the line starts without a separator, even if an earlier call cleared
  // the flag.
  if (counter.number == 0) counter.firstEntry = true;
  EntryWalk(values, labels, kind, counter, out, closing).run();
}

void write_using_list(Output& out, const std::vector<char>& deviationRows) {
  for (size_t row = 0; row < deviationRows.size(); ++row) {
    // A row's STD-DEV use precedes its DATA use, matching the order in which write_record_rows
    // writes the lines.
    if (deviationRows[row]) out.put(" USE = \"STD-DEV\" / \n");
    out.put(row + 1 == deviationRows.size() ? " USE = DATA \\ \n" : " USE = DATA / \n");
  }
  out.put("\\ DATA \n");
}

void write_entry_separator(bool closing, Output& out) { out.put(closing ? " \\ \n" : " / \n"); }

bool strip_percent_marker(std::string_view& word) {
  if (word.empty() || word[0] != '-') return false;
  word.remove_prefix(1);
  return true;
}

}  // namespace velgrin
