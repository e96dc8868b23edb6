// Unit expressions are parsed into a numerator and a denominator list of
// base-unit terms, the terms are named from a table, and the lists are
// composed again into the simulator's unit text.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/format.h"
#include "text/numbers.h"
#include "text/text.h"
#include "units/units.h"

namespace velgrin {
namespace {

struct UnitFactorRow {
  const char* symbol;
  const char* name;
  double factor;
};

// The factor converts one PPDX unit into the simulator unit named.
constexpr UnitFactorRow kUnitFactors[] = {
    {"m", "M", 1},
    {"ft", "FT", 1},
    {"in", "IN", 1},
    {"yd", "M", 0.9144},
    {"A", "M", 1e-10},
    {"g", "KG", 0.001},
    {"t", "KG", 1000},
    {"lb", "LB", 1},
    {"oz", "KG", 0.028349523125},
    {"s", "SEC", 1},
    {"min", "SEC", 60},
    {"h", "SEC", 3600},
    {"d", "SEC", 86400},
    {"K", "K", 1},
    {"C", "C", 1},
    {"F", "F", 1},
    {"R", "R", 1},
    {"mol", "KMOL", 0.001},
    {"lbmol", "LBMOL", 1},
    {"gal", "GAL", 1},
    {"l", "L", 1},
    {"N", "N", 1},
    {"lbf", "LBF", 1},
    {"Pa", "KPA", 0.001},
    {"bar", "BAR", 1},
    {"mmHg", "MMHG", 1},
    {"atm", "ATM", 1},
    {"Torr", "TORR", 1},
    {"mmH20", "mmH2O", 1},
    {"mmWS", "mmWS", 1},
    {"at", "BAR", 0.980665},
    {"psi", "PSI", 1},
    {"mH20", "mmH2O", 1000},
    {"mWS", "mmWS", 1000},
    {"J", "J", 1},
    {"cal", "KCAL", 0.001},
    {"Btu", "BTU", 1},
    {"Pcu", "PCU", 1},
    {"kW", "KW", 1},
    {"W", "WATT", 1},
    {"PS", "HP", 1},
    {"hz", "HZ", 1},
    {"P", "CP", 100},
    {"St", "ST", 1},
    {"debye", "DEBYE", 1},
    {"Mol-%", "MOLE-PCT", 0.01},
    {"Gew-%", "MASS-PCT", 0.01},
    {"Vol-%", "VOL-PERCENT", 0.01},
    {"Mass-%", "MASS-PCT", 0.01},
};

struct SiPrefix {
  const char* prefix;
  double factor;
};

constexpr SiPrefix kSiPrefixes[] = {
    {"E", 1e18}, {"P", 1e15}, {"T", 1e12}, {"G", 1e9}, {"M", 1e6}, {"k", 1e3},
    {"h", 1e2}, {"da", 1e1}, {"a", 1e-18}, {"f", 1e-15}, {"p", 1e-12}, {"n", 1e-9},
    {"u", 1e-6}, {"m", 1e-3}, {"c", 1e-2}, {"d", 1e-1},
};

struct UnitNameRow {
  const char* symbol;
  const char* name;
};

// Names for data written unconverted: no factors.
constexpr UnitNameRow kUnitNames[] = {
    {"m", "M"},
    {"ft", "FT"},
    {"in", "IN"},
    {"kg", "KG"},
    {"lb", "LB"},
    {"g", "G"},
    {"s", "SEC"},
    {"h", "HR"},
    {"K", "K"},
    {"C", "C"},
    {"F", "F"},
    {"R", "R"},
    {"lbmol", "LBMOL"},
    {"kmol", "KMOL"},
    {"mol", "MOL"},
    {"gal", "GAL"},
    {"l", "L"},
    {"N", "N"},
    {"lbf", "LBF"},
    {"kPa", "KPA"},
    {"mPa", "MPA"},
    {"bar", "BAR"},
    {"mmHg", "MMHG"},
    {"atm", "ATM"},
    {"Torr", "TORR"},
    {"mmH20", "mmH2O"},
    {"mmWS", "mmWS"},
    {"psi", "PSI"},
    {"Pa", "PA"},
    {"kcal", "KCAL"},
    {"kJ", "KJ"},
    {"Btu", "BTU"},
    {"Pcu", "PCU"},
    {"cal", "CAL"},
    {"J", "J"},
    {"kW", "KW"},
    {"W", "WATT"},
    {"PS", "HP"},
    {"hz", "HZ"},
    {"cP", "CP"},
    {"St", "ST"},
    {"debye", "DEBYE"},
    {"P", "P"},
};

// The millipascal row names the simulator's megapascal.
constexpr std::string_view kMillipascal = "mPa";

// Unit texts that are fixed as a whole, compared upper-cased with their blanks.
struct WholeTextCase {
  const char* text;
  const char* result;
};

constexpr WholeTextCase kConvertWholeTexts[] = {
    {"CAL/MOL", "CAL/MOL"},
    {"KCAL/KMOL", "CAL/MOL"},
    {"MOLE/MOLE", "MOLE-FRAC"},
};

constexpr WholeTextCase kTranslateWholeTexts[] = {
    {"CAL/MOL", "CAL/MOL"},
    {"KCAL/KMOL", "CAL/MOL"},
    {"J/MOL", "KJ/KMOL"},
    {"KJ/KMOL", "KJ/KMOL"},
    {"MOLE/MOLE", "MOLE-FRAC"},
};

// Composed texts the simulator spells otherwise; null: no special case for
// that operation. The factor of convert_unit becomes factor * times / per.
struct ComposedCase {
  const char* composed;
  const char* converted;
  double times;
  double per;
  const char* translated;
};

constexpr ComposedCase kComposedCases[] = {
    {"J**0.5/M**1.5", "(J/CUM)**.5", 1, 1, "(J/CUM)**.5"},
    {"BTU**0.5/FT**1.5", "(BTU/CUFT)**.5", 1, 1, "(BTU/CUFT)**.5"},
    {"KMOL/KMOL", "MOLE-FRAC", 1, 1, "MOLE-FRAC"},
    {"KG/KG", "MASS-FRAC", 1, 1, "MASS-FRAC"},
    {"L/L", "VOL-FRAC", 1, 1, "VOL-FRAC"},
    {"M-C", "DEBYE", 1, 3.33564095198152e-30, nullptr},
    {"KPA-SEC", "N-SEC/SQM", 1000, 1, nullptr},
    {"KCAL/KMOL-K", "KCAL/MOL-K", 1, 1000, "CAL/MOL-K"},
    {"J/MOL-K", nullptr, 1, 1, "KJ/KMOL-K"},
};

struct UnitTerm {
  std::string name;
  double factor = 1.0;    // includes the exponent
  double exponent = 1.0;  // never negative after the sign step
};

struct UnitTermList {
  std::vector<UnitTerm> terms;
  double scale = 1.0;  // factors of terms that cancelled
};

struct UnitLists {
  UnitTermList numerator;
  UnitTermList denominator;
};

UnitTermList& side(UnitLists& lists, int sign) { return sign > 0 ? lists.numerator : lists.denominator; }

// --- Parsing --------------------------------------------------------------

// The operator that cuts the text: "*" or "/" at depth 0, or the "^" that
// raises a parenthesised group; npos if there is none.
size_t find_cut(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    } else if (depth == 0 && (c == '*' || c == '/')) {
      return i;
    } else if (depth == 0 && c == '^' && i >= 3 && text[i - 1] == ')') {
      return i;
    }
  }
  return std::string_view::npos;
}

// 3, -1, 1/2 and (1/2) read as 3, -1, 0.5 and 0.5.
double read_exponent(std::string_view text) {
  if (!text.empty() && text.front() == '(' && text.back() == ')') text.remove_prefix(1);
  double value = read_double(text);
  size_t slash = text.find('/');
  if (slash != std::string_view::npos) value /= read_double(text.substr(slash + 1));
  return value;
}

bool is_group(std::string_view text) { return !text.empty() && text.front() == '(' && text.back() == ')'; }

std::string_view strip_parentheses(std::string_view group) {
  if (!group.empty() && group.front() == '(') group.remove_prefix(1);
  if (!group.empty() && group.back() == ')') group.remove_suffix(1);
  return group;
}

// Groups nest at most this deep, so that the parser's recursion never runs
// the stack out; a unit field holds no more than nine.
constexpr int kMostGroupDepth = 64;

void parse(std::string_view text, int sign, double multiplier, UnitLists& lists, int depth);

// A group nested deeper than kMostGroupDepth is one unrecognised name, as an
// unbalanced parenthesis is.
void expand_group(std::string_view group, int sign, double multiplier, UnitLists& lists, int depth) {
  if (depth >= kMostGroupDepth) {
    side(lists, sign).terms.push_back({std::string(group), 1.0, multiplier});
    return;
  }
  UnitLists inner;
  parse(strip_parentheses(group), +1, 1.0, inner, depth + 1);
  for (UnitTerm term : inner.numerator.terms) {
    term.exponent *= multiplier;
    side(lists, sign).terms.push_back(std::move(term));
  }
  for (UnitTerm term : inner.denominator.terms) {
    term.exponent *= multiplier;
    side(lists, -sign).terms.push_back(std::move(term));
  }
}

void append_factor(std::string_view text, int sign, double multiplier, UnitLists& lists) {
  size_t caret = text.find('^');
  double exponent = 1.0;
  if (caret != std::string_view::npos) {
    exponent = read_exponent(text.substr(caret + 1));
    if (exponent == 0) exponent = 1.0;  // also an unreadable exponent
  }
  side(lists, sign).terms.push_back({std::string(text.substr(0, caret)), 1.0, exponent * multiplier});
}

// Strictly left to right: in a/b*c the c is a numerator term. depth: how
// many groups the text lies in.
void parse(std::string_view text, int sign, double multiplier, UnitLists& lists, int depth) {
  for (;;) {
    size_t cut = find_cut(text);
    if (cut == std::string_view::npos) {
      if (is_group(text)) {
        expand_group(text, sign, multiplier, lists, depth);
      } else {
        append_factor(text, sign, multiplier, lists);
      }
      return;
    }
    if (text[cut] == '^') {
      // Whatever follows the group's exponent is ignored.
      expand_group(text.substr(0, cut), sign, multiplier * read_exponent(text.substr(cut + 1)), lists, depth);
      return;
    }
    parse(text.substr(0, cut), sign, multiplier, lists, depth);
    sign = text[cut] == '*' ? +1 : -1;
    text = text.substr(cut + 1);
  }
}

void move_negative_exponents(UnitTermList& from, UnitTermList& to) {
  std::vector<UnitTerm> kept;
  for (UnitTerm& term : from.terms) {
    if (term.exponent < 0) {
      term.exponent = -term.exponent;
      to.terms.push_back(std::move(term));
    } else {
      kept.push_back(std::move(term));
    }
  }
  from.terms = std::move(kept);
}

// --- Naming ---------------------------------------------------------------

// The SI prefix that stands in front of symbol in name, or null.
const SiPrefix* prefix_before(std::string_view name, std::string_view symbol) {
  if (name.size() <= symbol.size() || name.substr(name.size() - symbol.size()) != symbol) return nullptr;
  std::string_view prefix = name.substr(0, name.size() - symbol.size());
  for (const SiPrefix& entry : kSiPrefixes) {
    if (prefix == entry.prefix) return &entry;
  }
  return nullptr;
}

template <class Row>
struct SymbolMatch {
  const Row* row = nullptr;
  const SiPrefix* prefix = nullptr;  // null for a whole match
};

// A whole match on any row comes before a prefixed match on the first row.
template <class Row, size_t N>
SymbolMatch<Row> match_symbol(const Row (&rows)[N], std::string_view name) {
  for (const Row& row : rows) {
    if (name == row.symbol) return {&row, nullptr};
  }
  for (const Row& row : rows) {
    if (const SiPrefix* prefix = prefix_before(name, row.symbol)) return {&row, prefix};
  }
  return {};
}

void name_by_factor(UnitTerm& term) {
  SymbolMatch<UnitFactorRow> match = match_symbol(kUnitFactors, term.name);
  if (!match.row) return;
  term.name = match.row->name;
  term.factor = std::pow(match.row->factor, term.exponent);
  if (match.prefix) term.factor *= std::pow(match.prefix->factor, term.exponent);
}

// Gives true when the name is that of another unit: the prefix was dropped,
// or the millipascal became the megapascal.
bool name_without_factor(UnitTerm& term) {
  SymbolMatch<UnitNameRow> match = match_symbol(kUnitNames, term.name);
  if (!match.row) return false;
  term.name = match.row->name;
  return match.prefix || match.row->symbol == kMillipascal;
}

// --- Merging, cancelling, ordering ----------------------------------------

void merge_equal_names(UnitTermList& list) {
  std::vector<UnitTerm> merged;
  for (UnitTerm& term : list.terms) {
    auto earlier = std::find_if(merged.begin(), merged.end(),
                                [&](const UnitTerm& t) { return t.name == term.name; });
    if (earlier == merged.end()) {
      merged.push_back(std::move(term));
    } else {
      earlier->exponent += term.exponent;
      earlier->factor *= term.factor;
    }
  }
  list.terms = std::move(merged);
}

// Names are unique in each list after merging, so a numerator term meets at
// most one denominator term of its name.
void cancel_terms(UnitLists& lists) {
  std::vector<UnitTerm>& num = lists.numerator.terms;
  std::vector<UnitTerm>& den = lists.denominator.terms;
  // kg/kg, mol/mol and l/l stay ratios.
  if (num.size() == 1 && den.size() == 1 && num[0].name == den[0].name) return;
  for (size_t i = 0; i < num.size();) {
    auto match = std::find_if(den.begin(), den.end(), [&](const UnitTerm& t) { return t.name == num[i].name; });
    if (match == den.end()) {
      ++i;
    } else if (match->exponent < num[i].exponent) {
      num[i].exponent -= match->exponent;
      num[i].factor /= match->factor;
      den.erase(match);
      ++i;
    } else if (match->exponent > num[i].exponent) {
      match->exponent -= num[i].exponent;
      match->factor /= num[i].factor;
      num.erase(num.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      lists.numerator.scale *= num[i].factor;
      lists.denominator.scale *= match->factor;
      den.erase(match);
      num.erase(num.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool less_ignoring_case(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return ascii_lower(x) < ascii_lower(y); });
}

bool is_temperature_name(const std::string& name) {
  return name == "K" || name == "F" || name == "C" || name == "R";
}

// Temperatures stand last, so C*m orders as M, C.
void order_terms(UnitTermList& list) {
  std::vector<UnitTerm>& terms = list.terms;
  for (size_t i = 0; i < terms.size(); ++i) {
    for (size_t j = i + 1; j < terms.size(); ++j) {
      if (less_ignoring_case(terms[j].name, terms[i].name)) std::swap(terms[i], terms[j]);
    }
  }
  auto temperature = std::find_if(terms.begin(), terms.end(),
                                  [](const UnitTerm& t) { return is_temperature_name(t.name); });
  if (temperature != terms.end()) std::rotate(temperature, temperature + 1, terms.end());
}

// --- The shared steps -----------------------------------------------------

struct ParsedUnit {
  UnitLists lists;
  bool namesOtherUnit = false;
};

enum class Naming { kWithFactors, kNamesOnly };

ParsedUnit parse_unit(std::string_view ppdxUnit, Naming naming) {
  std::string text(ppdxUnit);
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  ParsedUnit parsed;
  UnitLists& lists = parsed.lists;
  parse(text, +1, 1.0, lists, 0);
  move_negative_exponents(lists.numerator, lists.denominator);
  move_negative_exponents(lists.denominator, lists.numerator);
  for (UnitTermList* list : {&lists.numerator, &lists.denominator}) {
    for (UnitTerm& term : list->terms) {
      if (naming == Naming::kWithFactors) {
        name_by_factor(term);
      } else if (name_without_factor(term)) {
        parsed.namesOtherUnit = true;
      }
    }
  }
  merge_equal_names(lists.numerator);
  merge_equal_names(lists.denominator);
  cancel_terms(lists);
  order_terms(lists.numerator);
  order_terms(lists.denominator);
  return parsed;
}

template <size_t N>
const char* whole_text_case(const WholeTextCase (&cases)[N], std::string_view ppdxUnit) {
  std::string upper = to_upper(ppdxUnit);
  for (const WholeTextCase& entry : cases) {
    if (upper == entry.text) return entry.result;
  }
  return nullptr;
}

void append_term(std::string& out, const UnitTerm& term) {
  bool cubable = term.name == "M" || term.name == "FT";
  if (cubable && term.exponent == 3) {
    out += "CU";
    out += term.name;
  } else if (cubable && term.exponent == 2) {
    out += "SQ";
    out += term.name;
  } else {
    out += term.name;
    if (term.exponent != 1) {
      out += "**";
      append_g(out, term.exponent);
    }
  }
}

std::string compose(const UnitLists& lists) {
  std::string out;
  const std::vector<UnitTerm>& num = lists.numerator.terms;
  const std::vector<UnitTerm>& den = lists.denominator.terms;
  for (size_t i = 0; i < num.size(); ++i) {
    if (num[i].name.empty()) continue;
    if (i > 0) out += '-';
    append_term(out, num[i]);
  }
  for (size_t i = 0; i < den.size(); ++i) {
    if (den[i].name.empty()) continue;
    out += i == 0 ? '/' : '-';
    append_term(out, den[i]);
  }
  return out;
}

double composed_factor(const UnitLists& lists) {
  double num = 1.0;
  for (const UnitTerm& term : lists.numerator.terms) num *= term.factor;
  double den = 1.0;
  for (const UnitTerm& term : lists.denominator.terms) den *= term.factor;
  return num / den * lists.numerator.scale / lists.denominator.scale;
}

}  // namespace

UnitConversion convert_unit(std::string_view ppdxUnit) {
  if (const char* fixed = whole_text_case(kConvertWholeTexts, ppdxUnit)) return {fixed, 1.0};
  UnitLists lists = parse_unit(ppdxUnit, Naming::kWithFactors).lists;
  UnitConversion result{compose(lists), composed_factor(lists)};
  for (const ComposedCase& entry : kComposedCases) {
    if (entry.converted && result.text == entry.composed) {
      result.text = entry.converted;
      result.factor = result.factor * entry.times / entry.per;
      break;
    }
  }
  return result;
}

UnitNameTranslation translate_unit_name_checked(std::string_view ppdxUnit) {
  if (const char* fixed = whole_text_case(kTranslateWholeTexts, ppdxUnit)) return {fixed, false};
  ParsedUnit parsed = parse_unit(ppdxUnit, Naming::kNamesOnly);
  UnitNameTranslation result{to_upper(compose(parsed.lists)), parsed.namesOtherUnit};
  for (const ComposedCase& entry : kComposedCases) {
    if (entry.translated && result.text == entry.composed) {
      result.text = entry.translated;
      break;
    }
  }
  return result;
}

std::string translate_unit_name(std::string_view ppdxUnit) { return translate_unit_name_checked(ppdxUnit).text; }

}  // namespace velgrin
