// printf-style formatting that never depends on the process locale.
//
// The log and both writers spell their output as printf formats. These
// helpers give exactly the bytes that C printf gives in the "C" locale for
// the conversions the converter uses (%s %d %i %G %% with the flags '-', ' ',
// '+', '0' and a width), whatever locale the host process has set. Formats are
// always literals of the code; input text only ever arrives as an argument.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velgrin {

class FormatArg {
 public:
  enum class Kind { Integer, Real, Text };

  FormatArg(int v) : kind_(Kind::Integer), integer_(v) {}
  FormatArg(long v) : kind_(Kind::Integer), integer_(v) {}
  FormatArg(long long v) : kind_(Kind::Integer), integer_(v) {}
  FormatArg(unsigned v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
  FormatArg(unsigned long v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
  FormatArg(unsigned long long v) : kind_(Kind::Integer), integer_(static_cast<long long>(v)) {}
  FormatArg(short v) : kind_(Kind::Integer), integer_(v) {}
  FormatArg(double v) : kind_(Kind::Real), real_(v) {}
  FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}
  FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}
  FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}

  Kind kind() const { return kind_; }
  long long integer() const { return integer_; }
  double real() const { return real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  long long integer_ = 0;
  double real_ = 0.0;
  std::string_view text_;
};

// Where formatted text goes, piece by piece.
class FormatSink {
 public:
  virtual void append(std::string_view text) = 0;
  virtual void append(size_t count, char c) = 0;

 protected:
  ~FormatSink() = default;
};

// Hands fmt formatted with args to sink. A conversion without an argument
// writes nothing; an argument of another kind is converted sensibly.
void format_to(FormatSink& sink, const char* fmt, std::initializer_list<FormatArg> args);

// The same, appended to out.
void format_append(std::string& out, const char* fmt, std::initializer_list<FormatArg> args);

template <class... Args>
std::string format(const char* fmt, const Args&... args) {
  std::string out;
  format_append(out, fmt, {FormatArg(args)...});
  return out;
}

// A text that comes from outside, such as the host's question, with each
// "%s" replaced by the next of texts (by nothing once they are used up) and
// each "%%" by "%". It is never read as a format: any other "%" stands as
// it is, so that no text can ask for a width or an argument of another kind.
std::string fill_slots(std::string_view text, std::initializer_list<std::string_view> texts);

// Appends v as printf "%G" writes it: six significant digits.
void append_g(std::string& out, double v);

// Writes v as "%G" into buf, which holds at least kGBufferSize characters;
// the number of characters written (no NUL).
constexpr size_t kGBufferSize = 40;
size_t write_g(char* buf, double v);

}  // namespace velgrin
