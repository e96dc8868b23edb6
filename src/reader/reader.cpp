#include "reader/reader.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "reader/lines/line_blocks.h"

namespace velgrin {
namespace {

constexpr char kCtrlZ = 0x1A;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool is_directory(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
}

// A file that a Windows editor saved as UTF-8 may begin with a byte-order
// mark, which is no part of line 1. Any other start is read as it is: a
// stream that cannot seek back gets its bytes back one by one.
void skip_byte_order_mark(std::FILE* file) {
  unsigned char start[3];
  size_t got = std::fread(start, 1, sizeof start, file);
  if (got == 3 && start[0] == 0xEF && start[1] == 0xBB && start[2] == 0xBF) return;
  if (std::fseek(file, 0, SEEK_SET) == 0) return;
  while (got > 0) std::ungetc(start[--got], file);
}

// The logical line being put together: a view of one physical line in a
// block of the input, or a copy of its own once continuation lines join it
// or the block is about to go.
class PendingLine {
 public:
  void set(std::string_view physical) {
    text_ = physical;
    owned_ = false;
  }
  void keep() {
    if (owned_) return;
    copy_.assign(text_);
    text_ = copy_;
    owned_ = true;
  }
  void append(std::string_view more) {
    keep();
    copy_.append(more);
    text_ = copy_;
  }
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
  std::string copy_;
  bool owned_ = false;
};

// Comment lines are dropped before dispatch and never echoed. row: the
// line's fields as read ahead, if it is one physical line that may be a row.
void dispatch_logical_line(ReaderState& state, std::string_view line, int lineNumber, const RowFields& row) {
  if (!line.empty() && line[0] == '!') return;
  ReadContext& context = state.context;
  context.log.set_echo_line(line);
  context.log.set_line(lineNumber);
  context.rowAhead = row.count > 0 ? &row : nullptr;
  if (row.data && state.dataRows) dispatch_data_row(state, line, lineNumber);
  else dispatch_line(state, line, lineNumber);
  context.rowAhead = nullptr;
}

// The logical lines of the input, each dispatched. The result is -1 when a
// logical line is too long or the input could not be read to the end;
// tooLongLine is the number of a too long physical line, which ends the
// reading. reading is the number of the physical line read next; at most
// mostLines are read.
int read_lines(ReaderState& state, LineBlocks& reader, int mostLines, int& tooLongLine, int& reading) {
  PendingLine pending;
  // The echo line outlives pending and the blocks: the writers' messages
  // repeat it. Without the memory for its copy it is dropped, never left
  // viewing a block that is gone.
  struct KeepEcho {
    Log& log;
    ~KeepEcho() {
      try {
        log.keep_echo_line();
      } catch (const std::bad_alloc&) {
        log.set_echo_line(std::string_view());
      }
    }
  } keepEcho{state.context.log};
  // The row fields of pending, while it is the one physical line, and of the
  // lookahead; the two change places instead of being copied.
  RowFields rows[2];
  RowFields* pendingRow = &rows[0];
  RowFields* lookaheadRow = &rows[1];
  std::string_view lookahead;
  // Whatever still views a block is copied before the block goes.
  auto read_lookahead = [&] {
    if (reader.moves_buffer()) {
      state.context.log.keep_echo_line();
      pending.keep();
      *pendingRow = RowFields();
    }
    int status = reader.read(lookahead, *lookaheadRow);
    ++reading;
    return status;
  };
  int status = reader.read(lookahead, *pendingRow);
  ++reading;
  pending.set(lookahead);
  if (status == -1) {
    tooLongLine = 1;
    return 0;
  }
  if ((status = read_lookahead()) == -1) {
    tooLongLine = 2;
    return 0;
  }

  for (int n = 1;; ++n) {
    // The lookahead is physical line n + 1; pending ends at line n.
    bool continued = !lookahead.empty() && lookahead[0] == '&';
    if (continued) {
      if (pending.text().size() + lookahead.size() - 1 >= kMaxLogicalLine + 1) {
        state.context.log.set_line(n);
        state.context.log.error("ABORT in Line %i - Continuation exceeds max length", n);
        return -1;
      }
      // The echo line may view the copy that is about to change.
      state.context.log.keep_echo_line();
      pending.append(lookahead.substr(1));
      *pendingRow = RowFields();
    } else {
      dispatch_logical_line(state, pending.text(), n, *pendingRow);
      pending.set(lookahead);
      std::swap(pendingRow, lookaheadRow);
    }
    if (status == -2) {
      // Text after the last line feed is a line of its own; so is the logical
      // line that it continues.
      if (continued || !pending.text().empty()) dispatch_logical_line(state, pending.text(), n + 1, RowFields());
      if (reader.read_error()) {
        state.context.log.set_line(kAboutInputFile);
        state.context.log.error("Could not read file to the end");
        return -1;
      }
      return 0;
    }
    status = read_lookahead();
    // Only a line that is there counts: the end of a file of exactly as
    // many lines as may be read reads as an empty line after them.
    if (n + 2 > mostLines && (status != -2 || !lookahead.empty())) {
      state.context.log.set_line(n + 2);
      state.context.log.error("ABORT in Line %i - too many lines", n + 2);
      return -1;
    }
    if (status == -1) {
      tooLongLine = n + 2;
      return 0;
    }
  }
}

}  // namespace

PhysicalLineReader::PhysicalLineReader(std::string_view text) : data_(text.data()), size_(text.size()) {
  nul_ = find('\0', 0);
  ctrlZ_ = find(kCtrlZ, 0);
}

size_t PhysicalLineReader::find(char byte, size_t from) const {
  if (from == size_) return size_;
  const void* found = std::memchr(data_ + from, byte, size_ - from);
  return found ? static_cast<size_t>(static_cast<const char*>(found) - data_) : size_;
}

// The same as reading one character at a time: store characters up to the
// line feed; when 80 are stored and another comes that is no line feed, the
// line is too long and that character is lost; the end of the input after 80
// characters is a too long line as well.
int PhysicalLineReader::read(std::string_view& line) {
  line = std::string_view();
  if (ended_) return -2;
  const size_t start = pos_;
  const char* p = data_ + start;
  const size_t window = std::min(size_ - start, kWindow);
  // At the end of an empty text p is null, which memchr must not be given.
  const char* feed = window > 0 ? static_cast<const char*>(std::memchr(p, '\n', window)) : nullptr;
  size_t scanned = feed ? static_cast<size_t>(feed - p) : window;

  int status;
  size_t length;
  size_t consumed;
  if (ctrlZ_ - start < scanned) {
    size_t end = ctrlZ_ - start;
    length = std::min(end, kMaxPhysicalLine);
    status = end >= kMaxPhysicalLine ? -1 : -2;
    consumed = end + 1;
    if (end > kMaxPhysicalLine) consumed = kMaxPhysicalLine + 1;
    else ended_ = true;
  } else if (feed) {
    // A carriage return right before the line feed belongs to the line end.
    length = scanned - (scanned > 0 && p[scanned - 1] == '\r');
    status = length <= kMaxPhysicalLine ? 0 : -1;
    consumed = status == 0 ? scanned + 1 : kMaxPhysicalLine + 1;
  } else {
    // No line end within 82 characters, or the end of the file.
    status = window >= kMaxPhysicalLine ? -1 : -2;
    length = std::min(window, kMaxPhysicalLine);
    consumed = std::min(window, kMaxPhysicalLine + 1);
  }
  if (status == -1) length = kMaxPhysicalLine;
  if (nul_ - start < length) length = nul_ - start;
  line = std::string_view(p, length);
  pos_ = ended_ ? size_ : start + consumed;
  if (nul_ < pos_) nul_ = find('\0', pos_);
  if (ctrlZ_ < pos_) ctrlZ_ = find(kCtrlZ, pos_);
  return status;
}

int read_ppdx(ReadContext& context, const ReaderSetup& setup, const char* path, ThreadPool& threads) {
  context.versionCode = 14;
  context.rowAhead = nullptr;
  ReaderState state(context, setup.handlers);
  const ReadAhead& readAhead = setup.readAhead;
  Log& log = context.log;
  log.set_echo_line(std::string_view());
  log.set_line(kAboutInputFile);

  std::unique_ptr<std::FILE, FileCloser> file(path && !is_directory(path) ? std::fopen(path, "rb") : nullptr);
  if (!file) {
    log.error("Could not open file to read");
    return -1;
  }
  skip_byte_order_mark(file.get());
  int tooLongLine = 0;
  int reading = 1;
  int result;
  try {
    LineBlocks reader(file.get(), readAhead, context.keepRecords, threads);
    result = read_lines(state, reader, readAhead.mostLines, tooLongLine, reading);
  } catch (const std::bad_alloc&) {
    // The blocks read ahead need memory of their own: without it the rest
    // of the file cannot be read.
    context.standingAnswer = 0;
    log.set_line(reading);
    log.error("LINE %d - unable to allocate memory!", reading);
    return -1;
  }
  context.standingAnswer = 0;
  if (tooLongLine != 0) {
    log.set_line(tooLongLine);
    log.error("ABORT in Line %i - to long line", tooLongLine);
    return -1;
  }
  if (result == 0) end_of_input(state);
  return state.outOfMemory ? -1 : result;
}

}  // namespace velgrin
