#pragma once

#include <iosfwd>
#include <string>

// How `diffhound --run` runs a catalogue and reports it.
struct CommandLineRunOptions {
    enum class Format { Text, Json, JUnit };

    std::string catalogueDir;
    Format format = Format::Text;
    // The report's file, replaced at the end of the run; "" for standard output.
    std::string outputFile;
    // Only the closing line (and the JSON or JUnit report, where it goes): no case lines, no progress line.
    bool quiet = false;
    // Every differing route in the text report, not only the first 20 of a case.
    bool verbose = false;
    // A progress line on the error stream (a terminal's).
    bool progressLine = false;
    // The shard of the catalogue to run (1 <= shardIndex <= shardCount).
    int shardIndex = 1;
    int shardCount = 1;
};

// Runs a catalogue without a window (the summary files are written as the dialog writes them) and reports
// each case: equal, differs (with its differing routes) or not compared, as text, JSON or JUnit XML, ending
// with the line "K of N cases differ, M not compared" (on err when the JSON or JUnit report is on out).
// SIGINT or SIGTERM stops the run after the case being written. 0 when every case was compared and equal;
// 1 when a case differs, was not compared, or a report cannot be written; 2 when the folder does not exist,
// holds no case or the report's file cannot be made; 130 when a signal stopped the run. Reasons go to err.
int runCatalogueFromCommandLine(const CommandLineRunOptions& options, std::ostream& out, std::ostream& err);
