#pragma once

#include <CLI/CLI.hpp>

#include <iosfwd>

namespace cli {

// The exit status of a usage error: an unknown option, a missing value or a value out of range.
constexpr int kUsageError = 2;
// Accepts a whole number from min to max; anything else fails with "<text> is not a whole number from
// <min> to <max>" (or "of <min> or more" when max is the largest int).
CLI::Validator WholeNumber(int min, int max);
// A TCP port given on the command line: 1 to 65535.
inline const CLI::Validator kPortRange = WholeNumber(1, 65535);
// What Parse answers when the program goes on to do its job.
constexpr int kRun = -1;

// The suite's version, as the build defines it once for every program and library ("1.0.0").
const char* SuiteVersion();

// Parses the command line into app (built as CLI::App(description, programName)); its help starts with the
// usage line "usage: programName ...", then the description and the options. kRun when the program goes
// on; otherwise the exit status to end with: 0 after printing the help for --help or
// "programName (Zentrilo suite) <version>" for --version on out, kUsageError after printing the error
// (it names the option) and a pointer to --help on err.
int Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err);
// Parse on standard output and standard error.
int Parse(CLI::App& app, int argc, const char* const* argv);

} // namespace cli
