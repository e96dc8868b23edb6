// Converts generated files of several sizes in mode 0 and mode 1, and checks
// them in each mode, and reports speed, peak memory and the ratio to reading
// the file with cat; a check runs the writers of its mode without their
// output, and must take no longer than the conversion.
//
//   run_bench CLI GENERATOR WORKDIR [MEGABYTES...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Measure {
  double seconds;
  double peakMegabytes;
  int status;
};

// Runs argv with stdout and stderr sent to /dev/null, in dir.
Measure run(const std::vector<std::string>& args, const std::string& dir) {
  // The child must not write what is still buffered for the parent.
  std::fflush(stdout);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {seconds, usage.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The fastest of a few runs, to keep noise out of the ratios.
Measure best_of(int runs, const std::vector<std::string>& args, const std::string& dir) {
  Measure best = run(args, dir);
  for (int i = 1; i < runs; ++i) {
    Measure m = run(args, dir);
    if (m.seconds < best.seconds) best = m;
  }
  return best;
}

double file_megabytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  double size = std::ftell(f) / 1e6;
  std::fclose(f);
  return size;
}

constexpr int kRuns = 4;
const char* const kRunNames[kRuns] = {"check 0", "mode 0", "check 1", "mode 1"};

struct Row {
  int size;
  double seconds[kRuns];
  double memory[kRuns];
};

// Generates a file of the size and flavour, converts and checks it in both
// modes and prints a line for each, one for cat, and how long each check
// takes against its conversion.
bool measure(const std::string& cli, const std::string& generator, const std::string& dir, int size,
             const std::string& flavour, Row& row) {
  std::string input = dir + "/bench-" + std::to_string(size) + "mb-" + flavour + ".ppdx";
  if (run({generator, input, std::to_string(size), flavour}, dir).status != 0) {
    std::fprintf(stderr, "cannot generate %s\n", input.c_str());
    return false;
  }
  double megabytes = file_megabytes(input);
  char label[32];
  std::snprintf(label, sizeof label, "%.1fM %s", megabytes, flavour.c_str());
  // The fastest of five, for the file and the converter alike: other load on
  // a shared machine only ever adds time.
  const int repeats = 5;
  Measure cat = best_of(repeats, {"cat", input}, dir);
  std::printf("%11s %8s %9.3f %9.1f %9.1f %9s %9s %9d\n", label, "cat", cat.seconds,
              megabytes / cat.seconds, cat.peakMegabytes, "1.0", "-", cat.status);
  row = Row{size, {}, {}};
  // The output goes to /dev/null, as cat's does: the disk's write-back of
  // hundreds of megabytes is not the converter's.
  const std::vector<std::string> runs[kRuns] = {
      {cli, "--check", "--mode", "0", input},
      {cli, "--mode", "0", input, "/dev/null"},
      {cli, "--check", "--mode", "1", input},
      {cli, "--mode", "1", input, "/dev/null"},
  };
  for (int k = 0; k < kRuns; ++k) {
    Measure m = best_of(repeats, runs[k], dir);
    row.seconds[k] = m.seconds;
    row.memory[k] = m.peakMegabytes;
    std::printf("%11s %8s %9.3f %9.1f %9.1f %9.1f %9.2f %9d\n", label, kRunNames[k], m.seconds,
                megabytes / m.seconds, m.peakMegabytes, m.seconds / cat.seconds, m.peakMegabytes / megabytes,
                m.status);
  }
  std::printf("%11s  check/conversion time: mode 0 x%.2f, mode 1 x%.2f\n", label, row.seconds[0] / row.seconds[1],
              row.seconds[2] / row.seconds[3]);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: run_bench CLI GENERATOR WORKDIR [MEGABYTES...]\n");
    return 2;
  }
  std::string cli = argv[1];
  std::string generator = argv[2];
  std::string dir = argv[3];
  std::vector<int> sizes;
  for (int i = 4; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {1, 10, 100};

  std::printf("%11s %8s %9s %9s %9s %9s %9s %9s\n", "input", "run", "seconds", "MB/s", "peak MB",
              "x cat", "mem/in", "status");
  std::vector<Row> rows;
  for (int size : sizes) {
    Row row;
    if (!measure(cli, generator, dir, size, "1.4", row)) return 1;
    rows.push_back(row);
  }
  // The 1.6 layouts once, at the middle size.
  Row v16;
  if (!measure(cli, generator, dir, sizes[sizes.size() / 2], "1.6", v16)) return 1;
  for (size_t i = 1; i < rows.size(); ++i) {
    double scale = static_cast<double>(rows[i].size) / rows[i - 1].size;
    std::printf("%dM -> %dM (x%.0f input):", rows[i - 1].size, rows[i].size, scale);
    for (int k = 0; k < kRuns; ++k) {
      std::printf("  %s time x%.1f mem x%.1f", kRunNames[k], rows[i].seconds[k] / rows[i - 1].seconds[k],
                  rows[i].memory[k] / rows[i - 1].memory[k]);
    }
    std::printf("\n");
  }
  return 0;
}
