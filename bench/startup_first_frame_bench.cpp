// The game's start-up against the least SDL2 + OpenGL 3.3 program that shows a frame
// (minimal_gl_window.cpp), both timed as whole processes on the display this program is given
// (make bench runs every benchmark under tests/xvfb-run-test): from the spawn to the moment the
// window presents its first frame, which each program signals through STILLRUN_FIRST_FRAME_FD
// (engine/platform/window.h). The goal: the game's time at most 1.5 times the minimal program's in
// the median round. The game's second present, the first frame its world drew (the boot scene's),
// is timed too and given against the same minimal program, with the shared libraries each program
// had mapped when its first frame was shown.
//
// Each program runs once first, untimed: the first runs fill the system's file cache and make the
// game's data folder, so that every timed run finds them as a player's second start does. Then
// each round runs the two one after the other, in turns (who goes first alternates), and gives
// one ratio of its own two runs; the rounds' best, median and worst are printed.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bench/spread.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 15;
constexpr double kGoal = 1.5;
constexpr int kPatienceMs = 30'000;  // a run that shows nothing by then has failed
constexpr int kSignalFd = 3;         // where the child finds the pipe's writing end

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Program {
  const char* name;
  std::vector<std::string> arguments;  // the program first
  int presents;                        // the presents it signals: 1 or 2
};

struct Run {
  std::vector<double> presents;  // milliseconds from the spawn, in order
  int libraries = 0;             // shared objects mapped when the first frame was shown
};

/// The shared objects `pid` has mapped now.
int MappedLibraries(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> objects;
  for (std::string line; std::getline(maps, line);) {
    const size_t path = line.find('/');
    if (path != std::string::npos && line.find(".so", path) != std::string::npos) objects.insert(line.substr(path));
  }
  return static_cast<int>(objects.size());
}

/// Spawns `program` with its output in `log` and times its presents; nothing when it showed fewer
/// frames than it signals (what it printed is then in `log`).
std::optional<Run> TimeRun(const Program& program, const std::filesystem::path& log) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) {
    std::perror("startup_first_frame_bench: pipe");
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], kSignalFd);  // dup2 clears close-on-exec
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const std::string variable = "STILLRUN_FIRST_FRAME_FD=";
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry)
    if (!std::string_view(*entry).starts_with(variable)) environment.emplace_back(*entry);
  environment.push_back(variable);
  environment.back() += std::to_string(kSignalFd);
  std::vector<char*> envp, argv;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = program.arguments;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  if (spawned != 0) {
    std::fprintf(stderr, "startup_first_frame_bench: %s cannot be started: %s\n", argv[0], std::strerror(spawned));
    close(pipe[0]);
    return std::nullopt;
  }
  Run run;
  while (static_cast<int>(run.presents.size()) < program.presents) {
    pollfd ready{pipe[0], POLLIN, 0};
    if (poll(&ready, 1, kPatienceMs) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    char byte = 0;
    if (read(pipe[0], &byte, 1) != 1) break;  // the program ended, or closed the pipe, first
    run.presents.push_back(Milliseconds(Clock::now() - start));
    if (run.presents.size() == 1) run.libraries = MappedLibraries(pid);
  }
  close(pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (static_cast<int>(run.presents.size()) < program.presents) {
    std::fprintf(stderr, "startup_first_frame_bench: %s showed %zu of its %d frames (wait status %d); it printed:\n",
                 program.name, run.presents.size(), program.presents, status);
    std::ifstream printed(log);
    for (std::string line; std::getline(printed, line);) std::fprintf(stderr, "  %s\n", line.c_str());
    return std::nullopt;
  }
  return run;
}

void Print(const char* what, const char* unit, const Bench::Spread& spread) {
  std::printf("%s: best %.3f%s, median %.3f%s, worst %.3f%s (%d rounds)\n", what, spread.lowest, unit, spread.median,
              unit, spread.highest, unit, kRounds);
}

}  // namespace

int main() {
  char folderTemplate[] = "/tmp/stillrun-startup-bench-XXXXXX";
  if (!mkdtemp(folderTemplate)) {
    std::perror("startup_first_frame_bench: no temporary folder");
    return 1;
  }
  const std::filesystem::path folder = folderTemplate;
  const std::filesystem::path log = folder / "run.log";
  // The game as a player starts it, from its boot scene, ending after the first frame its world
  // drew.
  const Program game{
      "stillrun",
      {STILLRUN_PROGRAM, "--frames", "1", "--data-dir", (folder / "data").string(), "--assets", STILLRUN_ASSETS_DIR},
      2};
  const Program minimal{"minimal_gl_window", {MINIMAL_PROGRAM}, 1};

  std::vector<double> games, minimals, ratios, worlds, worldRatios;
  std::vector<double> libraries, minimalLibraries;
  bool failed = !TimeRun(minimal, log) || !TimeRun(game, log);
  for (int round = 0; round < kRounds && !failed; ++round) {
    std::optional<Run> a, b;
    if (round % 2 == 0) {
      a = TimeRun(minimal, log);
      b = TimeRun(game, log);
    } else {
      b = TimeRun(game, log);
      a = TimeRun(minimal, log);
    }
    if (!a || !b) {
      failed = true;
      break;
    }
    minimals.push_back(a->presents[0]);
    games.push_back(b->presents[0]);
    ratios.push_back(b->presents[0] / a->presents[0]);
    worlds.push_back(b->presents[1]);
    worldRatios.push_back(b->presents[1] / a->presents[0]);
    libraries.push_back(b->libraries);
    minimalLibraries.push_back(a->libraries);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (failed) return 1;

  std::printf("time from the spawn to the first presented frame, as whole processes:\n");
  Print("  minimal SDL2 + GL 3.3 program", " ms", Bench::SpreadOf(minimals));
  Print("  stillrun", " ms", Bench::SpreadOf(games));
  const Bench::Spread ratio = Bench::SpreadOf(ratios);
  Print("stillrun / minimal program, each round's own", "", ratio);
  std::printf("  goal <= %.1f in the median round: %s\n", kGoal, ratio.median <= kGoal ? "met" : "not met");
  Print("stillrun's first frame of its world (its second present)", " ms", Bench::SpreadOf(worlds));
  Print("  over the minimal program's first frame, each round's own", "", Bench::SpreadOf(worldRatios));
  const Bench::Spread mapped = Bench::SpreadOf(libraries), minimalMapped = Bench::SpreadOf(minimalLibraries);
  std::printf("shared libraries mapped at the first frame: stillrun %.0f to %.0f, the minimal program %.0f to %.0f\n",
              mapped.lowest, mapped.highest, minimalMapped.lowest, minimalMapped.highest);
}
