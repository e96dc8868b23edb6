// A block handler that only records its calls, for tests of the dispatcher.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "session/library.h"

namespace velgrin::test {

struct HandlerCall {
  std::string handler;
  char call;  // 'o' open, 'd' data, 'c' close, 'r' a row read ahead
  std::string line;
  int lineNumber;

  bool operator==(const HandlerCall& other) const {
    return handler == other.handler && call == other.call && line == other.line &&
           lineNumber == other.lineNumber;
  }
};

class RecordingHandler : public BlockHandler {
 public:
  RecordingHandler(std::string name, std::vector<HandlerCall>& calls) : name_(std::move(name)), calls_(calls) {}
  LineResult open(std::string_view line, int n) override {
    calls_.push_back({name_, 'o', std::string(line), n});
    return LineResult::Taken;
  }
  // A line that begins with rowsAfter_, when set, is answered with
  // RowsFollow.
  LineResult data(std::string_view line, int n) override {
    calls_.push_back({name_, 'd', std::string(line), n});
    bool rows = !rowsAfter_.empty() && line.substr(0, rowsAfter_.size()) == rowsAfter_;
    return rows ? LineResult::RowsFollow : LineResult::Taken;
  }
  void close() override { calls_.push_back({name_, 'c', "", 0}); }
  LineResult take_data_row(std::string_view line, int n) override {
    calls_.push_back({name_, 'r', std::string(line), n});
    return LineResult::Taken;
  }
  void give_rows_after(std::string start) { rowsAfter_ = std::move(start); }

 private:
  std::string name_;
  std::vector<HandlerCall>& calls_;
  std::string rowsAfter_;
};

// Makes every handler of lib a recorder named after its block family.
inline void record_handlers(Library& lib, std::vector<HandlerCall>& calls) {
  auto recorder = [&calls](const char* name) {
    return [&calls, name](ReadContext&) { return std::make_unique<RecordingHandler>(name, calls); };
  };
  HandlerFactories& f = lib.reader.handlers;
  f.sourceKey = recorder("key");
  f.component = recorder("cid");
  f.scalarProperty = recorder("properties");
  f.scalarParameter = recorder("parameters");
  f.pureTable = recorder("pure-table");
  f.function = recorder("function");
  f.mixtureTable = recorder("mixture-table");
  f.binaryParameter = recorder("binary");
  f.groupParameter = recorder("g-parameter");
  f.groupInteraction = recorder("g-interaction");
}

}  // namespace velgrin::test
