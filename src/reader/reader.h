// The PPDX reader: physical lines, logical lines and the dispatcher.
#pragma once

#include <cstddef>
#include <string_view>

#include "reader/read_context.h"
#include "reader/reader_state.h"

namespace velgrin {

class ThreadPool;

// Reads the whole PPDX file into the context's store. 0, or -1 when the file
// cannot be read or a line is too long. Without the context's keepRecords,
// for a run that writes nothing, only the components and source keys are
// kept. A large file is read with the help of the pool's threads.
int read_ppdx(ReadContext& context, const ReaderSetup& setup, const char* path, ThreadPool& threads);

// Routes one logical line; lineNumber is that of its last physical line.
void dispatch_line(ReaderState& reader, std::string_view line, int lineNumber);
// The same for a DATA row read ahead, in ReadContext::rowAhead, while a
// table takes DATA rows: the row goes straight to the table's handler.
void dispatch_data_row(ReaderState& reader, std::string_view line, int lineNumber);

// After the last line of a file that was read to its end: a block still
// open lost its END.
void end_of_input(ReaderState& reader);

// The VERSION line.
void handle_version(ReaderState& reader, std::string_view line, int lineNumber);

constexpr size_t kMaxPhysicalLine = 80;
constexpr size_t kMaxLogicalLine = 511;

// Physical lines of at most 80 characters, read from a text in place. The
// input is read as bytes on every platform, as Windows reads a text file: a
// carriage return right before a line feed belongs to the line end, and a
// Ctrl-Z ends the input.
class PhysicalLineReader {
 public:
  // text is the whole input, or a part of it that begins at a line start and
  // ends with a line feed or holds 82 bytes and more: up to the first line
  // that no line feed ends, such a part reads as the input does there.
  explicit PhysicalLineReader(std::string_view text);

  // 0: a line ended by a line feed; -1: the line is longer than 80
  // characters; -2: the end of the input (line holds what came before it).
  // A NUL byte ends the line's text, as it ends a C string. The line is a
  // view of the text.
  int read(std::string_view& line);
  // Every byte of the text was taken.
  bool at_end() const { return pos_ == size_; }

 private:
  // A line of 80 characters and its line end, CR LF.
  static constexpr size_t kWindow = kMaxPhysicalLine + 2;

  // Where the byte is first found at or after from, or size_ when nowhere.
  size_t find(char byte, size_t from) const;

  const char* data_;
  size_t pos_ = 0;
  size_t size_;
  // The next NUL and Ctrl-Z at or after pos_, or size_: each byte of the
  // text is searched for them once, not once for every line.
  size_t nul_;
  size_t ctrlZ_;
  bool ended_ = false;  // a Ctrl-Z ended the input
};

}  // namespace velgrin
