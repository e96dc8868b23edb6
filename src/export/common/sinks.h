// Where the text of an export goes: a file, a string, or nowhere. A sink
// takes the text in large pieces from an Output's buffer.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace velgrin {

class Output;

class Sink {
 public:
  virtual ~Sink() = default;

  virtual void write(std::string_view text) = 0;
  // A piece of text that write(out) puts together, handed over by out; this
  // one writes it into out at once. `size` is about how long it is.
  virtual void put_later(Output& out, size_t size, std::function<void(Output&)> write);
  // No more text comes. true when all of it arrived.
  virtual bool finish() { return true; }
};

// A file opened in text mode, so that each line end is the platform's. Any
// failed write or close is remembered, so that a full disk is never
// reported as success.
class FileSink : public Sink {
 public:
  FileSink() = default;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;
  // Closes a file that finish() did not.
  ~FileSink() override;

  // Creates or truncates the file; false when it cannot be opened.
  bool open(const char* path);
  void write(std::string_view text) override;
  // Closes the file: true when every write and the close succeeded.
  bool finish() override;

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

class StringSink : public Sink {
 public:
  void write(std::string_view text) override { text_.append(text); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// Takes the text and keeps none of it, and the pieces handed to put_later
// are not even put together (they log nothing): a check runs the writers
// for their messages alone.
class DiscardSink : public Sink {
 public:
  void write(std::string_view) override {}
  void put_later(Output&, size_t, std::function<void(Output&)>) override {}
};

}  // namespace velgrin
