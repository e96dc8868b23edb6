#include "export/backup_file/proplist_entries.h"

#include <algorithm>
#include <charconv>

#include "text/fields.h"
#include "export/common/output.h"

namespace velgrin {
namespace {

bool is_word_break(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Each word from the first'th on, into words.
void split_words(std::string_view text, bool (*is_break)(char), size_t first, Fields& words) {
  size_t i = 0;
  size_t found = 0;
  while (i < text.size()) {
    while (i < text.size() && is_break(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !is_break(text[i])) ++i;
    if (i > start && found++ >= first) words.push_back(text.substr(start, i - start));
  }
}

// The words after the keyword and the row number. A line end never belongs
// to a value, also when the value fills its whole field. Held in place, as
// every row of a table has a line.
Fields line_values(std::string_view line) {
  Fields values;
  split_words(line, is_word_break, 2, values);
  return values;
}

std::string without_single_quotes(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != '\'') out += c;
  }
  return out;
}

void store_token(GroupHeader& header, std::string_view key, std::string_view value) {
  if (key == "TEMPERATURE") {
    header.hasTemperature = true;
    header.temperatureLabel.assign(value);
  } else if (key == "PRESSURE") {
    header.hasPressure = true;
    header.pressureLabel.assign(value);
  } else if (key == "SYSTEM-DEF") {
    header.systemDef.assign(value);
  } else if (key == "PROP-LIST") {
    header.hasProperty = value != "EQB";
    header.propertyName.assign(header.hasProperty ? value : std::string_view());
  } else if (key == "COMPOSITION") {
    // the composition unit says nothing about the entries
  } else if (key == "COMP") {
    header.components.emplace_back(value);
  } else if (key == "EQB") {
    header.propertyLabel.clear();
  } else {
    header.propertyLabel += without_single_quotes(value);
  }
}

char* put_text(char* p, std::string_view text) { return std::copy(text.begin(), text.end(), p); }

// "%d PROPLIST = \"%s%s\" PROPLABEL = \"%s\" VALUE = %s <0> <0>", the value
// as "\"%s%%\"" for a relative deviation; put together in place, as there is
// an entry for every value of a table.
void write_entry(Output& out, std::uint32_t number, std::string_view quantity, std::string_view name,
                 std::string_view label, std::string_view value, bool percent) {
  constexpr size_t kNumberSize = 10;
  constexpr std::string_view kList = " PROPLIST = \"";
  constexpr std::string_view kLabel = "\" PROPLABEL = \"";
  std::string_view valueStart = percent ? "\" VALUE = \"" : "\" VALUE = ";
  std::string_view tail = percent ? "%\" <0> <0>" : " <0> <0>";
  size_t most = kNumberSize + kList.size() + quantity.size() + name.size() + kLabel.size() + label.size() +
                valueStart.size() + value.size() + tail.size();
  out.put_in_place(most, [&](char* p) {
    p = std::to_chars(p, p + kNumberSize, number).ptr;
    p = put_text(put_text(put_text(p, kList), quantity), name);
    p = put_text(put_text(p, kLabel), label);
    p = put_text(put_text(p, valueStart), value);
    return put_text(p, tail);
  });
}

// One call's walk over the values of its line, along the letters of the
// SYSTEM-DEF text and then the property.
class EntryWalk {
 public:
  EntryWalk(const Fields& values, const GroupHeader& header, EntryKind kind, EntryCounter& counter, Output& out,
            bool closing)
      : values_(values), header_(header), kind_(kind), counter_(counter), out_(out), closing_(closing) {}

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
    percent = kind_ == EntryKind::Deviation && strip_percent_marker(w);
    return w;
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
      const std::string& label = temperature ? header_.temperatureLabel : header_.pressureLabel;
      if ((temperature ? header_.hasTemperature : header_.hasPressure) && value != "*") {
        write_entry(out_, counter_.number, temperature ? "TEMPERATURE_" : "PRESSURE_", label, label, value, percent);
      }
      ++letter_;
      return {position + 1, false};
    }
    if ((letter == 'X' || letter == 'Y') && !header_.components.empty()) {
      std::string_view prefix = letter == 'Y' ? "Y_" : composition_prefix();
      ++letter_;
      return take_block(position, header_.components.size() - 1, prefix);
    }
    return {position + 1, false};
  }

  // X2_ after an X, X1_ before one, else X_.
  std::string_view composition_prefix() const {
    const std::string& letters = header_.systemDef;
    if (letter_ != 1 && letter_ > 0 && letters[letter_ - 1] == 'X') return "X2_";
    if (letter_ + 1 < letters.size() && letters[letter_ + 1] == 'X') return "X1_";
    return "X_";
  }

  // Past the letters: the property, or one value per component for the
  // per-component properties.
  Step take_property(size_t position, std::string_view value, bool percent) {
    if (!header_.hasProperty) return {position + 1, false};
    const std::string& name = header_.propertyName;
    if (name == "HNRYMX" || name == "GAMMA") {
      return take_block(position, header_.components.size(), header_.propertyQuantity);
    }
    if (value != "*") {
      write_entry(out_, counter_.number, header_.propertyQuantity, header_.propertyLabel, header_.propertyLabel, value,
                  percent);
    }
    return {position + 1, false};
  }

  // Consecutive values labelled with the components in order; a star leaves
  // no trace, and the walk never reads past the line's last value.
  Step take_block(size_t position, size_t size, std::string_view quantity) {
    size_t count = values_.size();
    for (size_t j = 0; j < size; ++j) {
      bool percent = false;
      std::string_view value = word(position, percent);
      bool last = j + 1 == size;
      if (value != "*") {
        const std::string& component = header_.components[j];
        write_entry(out_, counter_.number, quantity, component, component, value, percent);
        if (!last) {
          bool closes = closing_ && position + 1 == count;
          write_entry_separator(closes, out_);
          if (closes) return {position + 1, true};
        }
      }
      if (last) return {position + 1, false};
      if (++position == count) return {position, false};
    }
    return {position + 1, false};
  }

  const Fields& values_;
  const GroupHeader& header_;
  EntryKind kind_;
  EntryCounter& counter_;
  Output& out_;
  bool closing_;
  size_t letter_ = 0;
};

bool is_blank_char(char c) { return c == ' '; }

}  // namespace

GroupHeader parse_group_header(std::string_view text) {
  GroupHeader header;
  Fields tokens;
  split_words(text, is_blank_char, 0, tokens);
  for (std::string_view token : tokens) {
    size_t eq = token.find('=');
    std::string_view key = token.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : token.substr(eq + 1);
    store_token(header, key, value);
  }
  header.propertyQuantity = header.propertyName + "_";
  return header;
}

void write_proplist_entries(std::string_view line, const GroupHeader& header, EntryKind kind,
                            EntryCounter& counter, Output& out, bool closing) {
  write_proplist_values(line_values(line), header, kind, counter, out, closing);
}

void write_proplist_values(const Fields& values, const GroupHeader& header, EntryKind kind, EntryCounter& counter,
                           Output& out, bool closing) {
  if (counter.number == 0) counter.firstEntry = true;
  ++counter.number;
  EntryWalk(values, header, kind, counter, out, closing).run();
}

void write_entry_separator(bool closing, Output& out) { out.put(closing ? " \\ \n" : " / \n"); }

bool strip_percent_marker(std::string_view& word) {
  if (word.empty() || word[0] != '-') return false;
  word.remove_prefix(1);
  return true;
}

}  // namespace velgrin
