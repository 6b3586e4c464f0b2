/*
 * Parses the command line and hands over to one of three modes: merging JSON results, running a
 * catalogue without a window, or opening the dialog. The first two return their own exit status
 * and never touch Qt's application object, so they work without a display. The parser writes
 * straight into the local variables and the run options, which the chosen mode then reads.
 */
#include "CDiffhoundApp.h"
#include "CDiffhoundDlg.h"
#include "CommandLineRun.h"
#include "ResultsMerge.h"
#include "diffhound_resources/DiffhoundResources.h"

#include <cli/CommandLine.h>
#include <ui/Display.h>
#include <ui/Resources.h>

#include <QApplication>

#include <charconv>
#include <iostream>
#include <map>
#include <unistd.h>

namespace {

// Reads "K/N" (1 <= K <= N) into index and count.
CLI::Validator shardOption(int& index, int& count) {
    // The references are used later, while the command line is parsed, so the two integers must
    // outlive the validator. In main they are fields of run.
    auto check = [&index, &count](std::string& text) -> std::string {
        const size_t slash = text.find('/');
        const char* end = text.data() + text.size();
        // Without a slash, find returns npos; min then limits the first number to the text itself,
        // and the next line skips the second number.
        const auto k = std::from_chars(text.data(), text.data() + std::min(slash, text.size()), index);
        const auto n = slash == std::string::npos ? k : std::from_chars(text.data() + slash + 1, end, count);
        // from_chars stops at the first character that is not part of the number, so the pointer
        // checks refuse leftovers: "2x/3" stops at x, not at the slash. "2/3" passes with index 2
        // and count 3, while "0/3" and "4/3" fail the range checks. The missing slash is tested
        // first because the later pointer sums need a real position.
        if (slash == std::string::npos || k.ec != std::errc() || k.ptr != text.data() + slash ||
            n.ec != std::errc() || n.ptr != end || index < 1 || count < index)
            return text + " is not a shard K/N with 1 <= K <= N";
        // An empty string tells CLI11 that the value is accepted; other text is the error message.
        return {};
    };
    return CLI::Validator(check, "K/N");
}

} // namespace

int main(int argc, char* argv[]) {
    CLI::App commandLine(
        "Floods every case of a catalogue and compares the simulated routing tables with the live ones.",
        "diffhound");
    std::string catalogue;
    CommandLineRunOptions run;
    std::vector<std::string> merge;
    std::string format = "text", shard;
    CLI::Option* folder =
        commandLine.add_option("FOLDER", catalogue, "the catalogue the dialog opens on")->option_text(" ");
    CLI::Option* runOption =
        commandLine.add_option("--run", run.catalogueDir, "run the catalogue FOLDER without a window")
            ->option_text("FOLDER")
            ->excludes(folder);
    commandLine.add_option("--format", format, "the report of --run: text (the default), json or junit")
        ->check(CLI::IsMember({"text", "json", "junit"}))
        ->needs(runOption);
    commandLine.add_option("--output", run.outputFile, "write the report of --run into FILE")
        ->option_text("FILE")
        ->needs(runOption);
    commandLine.add_flag("--quiet", run.quiet, "--run prints only its closing line (and no progress line)")
        ->needs(runOption);
    commandLine.add_flag("--verbose", run.verbose, "the text report shows every differing route")
        ->needs(runOption);
    commandLine
        .add_option("--shard", shard, "--run only the cases at positions K, K+N, K+2N, ... of the catalogue")
        ->option_text("K/N")
        ->check(shardOption(run.shardIndex, run.shardCount))
        ->needs(runOption);
    // At least two values are needed, the output file and one shard; -1 sets no upper limit.
    commandLine.add_option("--merge", merge, "combine the JSON results of shards into OUT.json")
        ->option_text("OUT.json SHARD.json...")
        ->expected(2, -1)
        ->excludes(folder)
        ->excludes(runOption);
    commandLine.footer(
        "\nWithout FOLDER the dialog opens on \"Simulation Test\" on the desktop; the dialog needs a "
        "display.\n"
        "--run writes the same summary files as the dialog and reports each case: equal, differs (with the\n"
        "routes that differ) or not compared. On a terminal it shows its progress on standard error; SIGINT "
        "or\n"
        "SIGTERM stops it after the case being written. Exit status: 0 when every case was compared and is\n"
        "equal, 1 when a case differs or was not compared, 2 for a usage error, a missing folder or one "
        "that\n"
        "holds no case, 130 when stopped by a signal.");
    if (int status = cli::Parse(commandLine, argc, argv); status != cli::kRun)
        return status;
    // The first value is the file to write and the rest are the shards to read.
    if (!merge.empty())
        return MergeResults(merge.front(), {merge.begin() + 1, merge.end()}, std::cout, std::cerr);
    if (commandLine.count("--run")) {
        const std::map<std::string, CommandLineRunOptions::Format> formats = {
            {"text", CommandLineRunOptions::Format::Text},
            {"json", CommandLineRunOptions::Format::Json},
            {"junit", CommandLineRunOptions::Format::JUnit}};
        // at cannot throw here: IsMember lets through only these three keys, and the default
        // "text" is one of them.
        run.format = formats.at(format);
        // Standard error is the stream tested, since the progress line goes there; redirecting the
        // report does not turn it off.
        run.progressLine = isatty(STDERR_FILENO);
        return runCatalogueFromCommandLine(run, std::cout, std::cerr);
    }
    // Asked before QApplication is built, because Qt aborts the process when it cannot reach a
    // display.
    if (!ui::RequireDisplay("diffhound", "without one, run diffhound --run FOLDER", std::cerr))
        return cli::kUsageError;
    QApplication qt(argc, argv);
    ui::AddResourceModule(DiffhoundResources());
    CDiffhoundApp app(catalogue.empty() ? CDiffhoundDlg::DefaultCatalogueDir() : catalogue);
    app.Run();
    return 0;
}
