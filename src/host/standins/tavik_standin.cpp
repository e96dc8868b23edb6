// Stand-in for tavik.dll: a databank held in memory and a question box that
// is answered by a set button or on the terminal.
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "host/standins/standin.h"

namespace {

struct Entry {
  std::string name;
  std::string alias;
};

constexpr int kAskOnTerminal = 0;
constexpr int kButtonNo = 2;
constexpr int kButtons = 4;

struct Databank {
  std::unordered_map<std::string, Entry> byCas;
  int answer = kButtonNo;  // "No" unless told otherwise, so that a batch run never blocks
};

Databank& databank() {
  static Databank instance;
  return instance;
}

// Copies text into a buffer with room for capacity - 1 characters and a NUL.
void copy_into(char* buffer, size_t capacity, const std::string& text) {
  size_t n = text.size() < capacity ? text.size() : capacity - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

std::string trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return std::string();
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

std::string trimmed_lower(const std::string& text) {
  std::string out = trimmed(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// A button text as shown: without the backslash that marks its key letter
// and without the blanks around it.
std::string shown(const char* button) {
  std::string text;
  for (const char* c = button ? button : ""; *c; ++c) {
    if (*c != '\\') text += *c;
  }
  return trimmed(text);
}

// The button an answer names: its number, or the first button whose text
// begins with the answer ("y" is Yes, "no t" No to all); 0 for none.
int button_of(const std::string& answer, const char* const buttons[kButtons]) {
  if (answer.size() == 1 && answer[0] >= '1' && answer[0] < '1' + kButtons) return answer[0] - '0';
  for (int i = 0; i < kButtons; ++i) {
    if (trimmed_lower(shown(buttons[i])).compare(0, answer.size(), answer) == 0) return i + 1;
  }
  return 0;
}

bool read_line(std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(stdin)) != EOF && c != '\n') line += static_cast<char>(c);
  return c != EOF || !line.empty();
}

void say(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
}

// Shows the question and its answers on stderr and reads the choice from
// stdin until it names a button; an empty line or the end of the input is No.
int ask_on_terminal(const char* title, const char* question, const char* const buttons[kButtons]) {
  std::string text = "\n" + std::string(title ? title : "") + "\n" + (question ? question : "") + "\n";
  for (int i = 0; i < kButtons; ++i) {
    text += "  ";
    text += static_cast<char>('1' + i);
    text += ") " + shown(buttons[i]) + "\n";
  }
  say(text);
  std::string line;
  for (;;) {
    say("Answer 1-4 or y/n [2]: ");
    if (!read_line(line)) {
      say("\n");
      return kButtonNo;
    }
    std::string answer = trimmed_lower(line);
    if (answer.empty()) return kButtonNo;
    if (int button = button_of(answer, buttons)) return button;
  }
}

}  // namespace

extern "C" {

void TavikStandinClearDatabank(void) { databank().byCas.clear(); }

int TavikStandinAddComponent(const char* casNumber, const char* name, const char* alias) {
  if (!casNumber || !name || !alias) return -1;
  if (std::strlen(name) > 8 || std::strlen(alias) > 16) return -1;
  databank().byCas[casNumber] = Entry{name, alias};
  return 0;
}

void TavikStandinSetAnswer(int button) { databank().answer = button; }

int TavikLookupCas(const char* /*databankName*/, char* name, char* alias, const char* casNumber) {
  if (!casNumber) return 0;
  auto it = databank().byCas.find(casNumber);
  if (it == databank().byCas.end()) return 0;
  copy_into(alias, 17, it->second.alias);
  if (it->second.name.empty()) return 2;
  copy_into(name, 9, it->second.name);
  return 1;
}

int TavikAskUser(const char* title, const char* question, const char* button1, const char* button2,
                 const char* button3, const char* button4, int /*defaultButton*/, int /*style*/,
                 int /*timeout*/) {
  int answer = databank().answer;
  if (answer == kAskOnTerminal) {
    const char* const buttons[kButtons] = {button1, button2, button3, button4};
    return ask_on_terminal(title, question, buttons);
  }
  return answer >= 1 && answer <= kButtons ? answer : kButtonNo;
}

}  // extern "C"
