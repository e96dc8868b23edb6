#include "reader/reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "entry/library.h"

namespace velgrin {
namespace {

constexpr char kCtrlZ = 0x1A;

bool is_directory(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && (info.st_mode & S_IFMT) == S_IFDIR;
}

// The logical line being put together: a view of one physical line in the
// reader's buffer, or a copy of its own once continuation lines join it or
// the buffer is about to move.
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

// Comment lines are dropped before dispatch and never echoed.
void dispatch_logical_line(Library& lib, std::string_view line, int lineNumber) {
  if (!line.empty() && line[0] == '!') return;
  lib.log.set_echo_line(line);
  dispatch_line(lib, line, lineNumber);
}

}  // namespace

PhysicalLineReader::PhysicalLineReader(std::FILE* file, size_t bufferSize)
    : file_(file), buffer_(std::max(bufferSize, kWindow)) {}

size_t PhysicalLineReader::find(char byte, size_t from) const {
  const void* found = std::memchr(buffer_.data() + from, byte, size_ - from);
  return found ? static_cast<size_t>(static_cast<const char*>(found) - buffer_.data()) : size_;
}

void PhysicalLineReader::fill() {
  if (!moves_buffer()) return;
  // What was searched already is not searched again.
  const size_t kept = size_ - pos_;
  const bool nulKnown = nul_ < size_;
  const bool ctrlZKnown = ctrlZ_ < size_;
  std::memmove(buffer_.data(), buffer_.data() + pos_, kept);
  nul_ -= pos_;
  ctrlZ_ -= pos_;
  size_ = kept;
  pos_ = 0;
  while (size_ < kWindow) {
    size_t got = std::fread(buffer_.data() + size_, 1, buffer_.size() - size_, file_);
    if (got == 0) {
      fileAtEnd_ = true;
      readError_ = std::ferror(file_) != 0;
      break;
    }
    size_ += got;
  }
  if (!nulKnown) nul_ = find('\0', kept);
  if (!ctrlZKnown) ctrlZ_ = find(kCtrlZ, kept);
}

// The same as reading one character at a time: store characters up to the
// line feed; when 80 are stored and another comes that is no line feed, the
// line is too long and that character is lost; the end of the input after 80
// characters is a too long line as well.
int PhysicalLineReader::read(std::string_view& line) {
  line = std::string_view();
  if (ended_) return -2;
  fill();
  const size_t start = pos_;
  const char* p = buffer_.data() + start;
  const size_t window = std::min(size_ - start, kWindow);
  const char* feed = static_cast<const char*>(std::memchr(p, '\n', window));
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

int read_ppdx(Library& lib, const char* path, bool keepTableValues) {
  lib.reader = ReaderState(lib, lib.handlerFactories);
  lib.reader.keepTableValues = keepTableValues;
  lib.log.set_echo_line(std::string_view());

  std::FILE* file = path && !is_directory(path) ? std::fopen(path, "rb") : nullptr;
  if (!file) {
    lib.log.error("Could not open file to read");
    return -1;
  }
  PhysicalLineReader reader(file);
  int tooLongLine = 0;
  int result = 0;

  PendingLine pending;
  std::string_view lookahead;
  // Whatever still views the buffer is copied before the buffer moves.
  auto read_lookahead = [&] {
    if (reader.moves_buffer()) {
      lib.log.keep_echo_line();
      pending.keep();
    }
    return reader.read(lookahead);
  };
  int status = reader.read(lookahead);
  pending.set(lookahead);
  if (status == -1) {
    tooLongLine = 1;
  } else if ((status = read_lookahead()) == -1) {
    tooLongLine = 2;
  }

  for (int n = 1; tooLongLine == 0; ++n) {
    // The lookahead is physical line n + 1; pending ends at line n.
    bool continued = !lookahead.empty() && lookahead[0] == '&';
    if (continued) {
      if (pending.text().size() + lookahead.size() - 1 >= kMaxLogicalLine + 1) {
        lib.log.error("ABORT in Line %i - Continuation exceeds max length", n);
        result = -1;
        break;
      }
      // The echo line may view the copy that is about to change.
      lib.log.keep_echo_line();
      pending.append(lookahead.substr(1));
    } else {
      dispatch_logical_line(lib, pending.text(), n);
      pending.set(lookahead);
    }
    if (status == -2) {
      // Text after the last line feed is a line of its own; so is the logical
      // line that it continues.
      if (continued || !pending.text().empty()) dispatch_logical_line(lib, pending.text(), n + 1);
      if (reader.read_error()) {
        lib.log.error("Could not read file to the end");
        result = -1;
      }
      break;
    }
    status = read_lookahead();
    if (status == -1) tooLongLine = n + 2;
  }

  // The echo line outlives the buffer: the writers' messages repeat it.
  lib.log.keep_echo_line();
  std::fclose(file);
  lib.standingAnswer = 0;
  if (tooLongLine != 0) {
    lib.log.error("ABORT in Line %i - to long line", tooLongLine);
    return -1;
  }
  return result;
}

}  // namespace velgrin
