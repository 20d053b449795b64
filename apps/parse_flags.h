#pragma once
// Command lines of both programs: refused flags exit with our status for bad flags (2) and one
// line naming the problem, in place of CLI11's own codes and text.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

/// Parses `argv` into `app`. Empty when the program goes on; otherwise its exit status: 0 after
/// printing the help or version asked for, 2 after one line "PROGRAM: problem (see --help)".
inline std::optional<int> ParseFlags(CLI::App& app, int argc, char** argv, const char* program) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return app.exit(request);
  } catch (const CLI::ParseError& error) {
    std::string message = error.what();
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::fprintf(stderr, "%s: %s (see --help)\n", program, message.c_str());
    return 2;
  }
  return std::nullopt;
}
