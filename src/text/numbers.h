// Number reading with the C library's atof and atoi semantics in the "C"
// locale: leading blanks, a sign, decimal and hexadecimal forms, inf and nan,
// and 0 for text that does not begin with a number. The host's locale never
// changes what a number reads as.
#pragma once

#include <cstddef>
#include <string_view>

namespace velgrin {

double read_double(std::string_view text);
// How much of text strtod takes as its number in the "C" locale, white
// space before it included: 0 when text does not begin with a number.
size_t number_length(std::string_view text);
// Nothing but white space follows the number that text begins with.
bool is_number_alone(std::string_view text);

// The quick way for the numbers of long tables: a decimal of the common
// form at the start of text (a sign, digits with at most one point, an
// exponent) that one exact rounding reads. The result is the number of
// characters it takes, or 0 for anything else. Where a text ends with that
// number, value is what read_double gives for the text.
size_t read_plain_number(std::string_view text, double& value);
int read_int(std::string_view text);

}  // namespace velgrin
