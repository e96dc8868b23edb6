// The PPDX reader: physical lines, logical lines and the dispatcher.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace velgrin {

struct Library;

// Reads the whole PPDX file into the store. 0, or -1 when the file cannot be
// read or a line is too long. Without keepTableValues the tables keep their
// rows' count but not their numbers: for a run that writes nothing.
int read_ppdx(Library& lib, const char* path, bool keepTableValues = true);

// Routes one logical line; lineNumber is that of its last physical line.
int dispatch_line(Library& lib, std::string_view line, int lineNumber);

// The VERSION line.
void handle_version(Library& lib, std::string_view line, int lineNumber);

constexpr size_t kMaxPhysicalLine = 80;
constexpr size_t kMaxLogicalLine = 511;

// Physical lines of at most 80 characters. The input is read as bytes on
// every platform, as Windows reads a text file: a carriage return right
// before a line feed belongs to the line end, and a Ctrl-Z ends the input.
class PhysicalLineReader {
 public:
  // bufferSize: how much is read from the file at a time (at least 82).
  explicit PhysicalLineReader(std::FILE* file, size_t bufferSize = 1 << 16);

  // 0: a line ended by a line feed; -1: the line is longer than 80
  // characters; -2: the end of the input (line holds what came before it).
  // A NUL byte ends the line's text, as it ends a C string. The line is a
  // view of the reader's buffer, which stays as it is until a read for
  // which moves_buffer() was true.
  int read(std::string_view& line);
  bool moves_buffer() const { return size_ - pos_ < kWindow && !fileAtEnd_; }
  bool read_error() const { return readError_; }

 private:
  // A line of 80 characters and its line end, CR LF.
  static constexpr size_t kWindow = kMaxPhysicalLine + 2;

  // Makes kWindow unread bytes available, or all that are left.
  void fill();
  // Where the byte is first found at or after from, or size_ when nowhere.
  size_t find(char byte, size_t from) const;

  std::FILE* file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t size_ = 0;
  // The next NUL and Ctrl-Z at or after pos_, or size_: each byte of the
  // buffer is searched for them once, not once for every line.
  size_t nul_ = 0;
  size_t ctrlZ_ = 0;
  bool fileAtEnd_ = false;
  bool ended_ = false;  // a Ctrl-Z ended the input
  bool readError_ = false;
};

}  // namespace velgrin
