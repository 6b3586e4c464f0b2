/*
 * Wraps CLI11 so that programs answer --help, --version and mistakes in one form. Parse puts the
 * help layout and the version flag on the caller's app, lets CLI11 parse, and turns its parse
 * exceptions into text on a stream and an exit status. WholeNumber builds a validator that returns
 * an error text for CLI11 to raise, so a bad number ends in the same error branch as an unknown
 * option.
 */
#include "cli/CommandLine.h"

#include <charconv>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>

namespace cli {

namespace {

// The usage line first, then the description, the options and the footer, as manual pages read them.
class UsageFirstFormatter : public CLI::Formatter {
public:
    UsageFirstFormatter() { label("Usage", "usage"); }

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // A subcommand expanded inside its parent's help keeps CLI11's own layout, without a usage
        // line of its own.
        if (mode == CLI::AppFormatMode::Sub)
            return CLI::Formatter::make_help(app, name, mode);
        std::ostringstream out;
        out << make_usage(app, name);
        const std::string description = make_description(app);
        if (!description.empty())
            out << "\n" << description;
        out << make_positionals(app) << make_groups(app, mode) << make_subcommands(app, mode) << "\n"
            << make_footer(app);
        return out.str();
    }
};

// Gives `app` and each of its subcommands the suite's help layout.
void useSuiteFormatter(CLI::App& app, const std::shared_ptr<CLI::FormatterBase>& formatter) {
    app.formatter(formatter);
    // The empty filter yields every subcommand; called without an argument, CLI11 returns only
    // those already parsed.
    for (CLI::App* subcommand : app.get_subcommands({}))
        useSuiteFormatter(*subcommand, formatter);
}

} // namespace

CLI::Validator WholeNumber(int min, int max) {
    const std::string range = max == std::numeric_limits<int>::max()
                                  ? "of " + std::to_string(min) + " or more"
                                  : "from " + std::to_string(min) + " to " + std::to_string(max);
    auto check = [min, max, range](std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        // from_chars skips no spaces and takes no plus sign, and a number too large for int sets
        // error. For "80x" it reads 80 but stops at the x, so stop != end rejects it.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error != std::errc() || stop != end || value < min || value > max)
            return text + " is not a whole number " + range;
        return {};
    };
    return CLI::Validator(check, "INT " + range);
}

const char* SuiteVersion() {
    return SUITE_VERSION;
}

int Parse(CLI::App& app, int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    useSuiteFormatter(app, std::make_shared<UsageFirstFormatter>());
    app.set_version_flag("--version", app.get_name() + " (Zentrilo suite) " + SuiteVersion(),
                         "Print the suite's version and exit");
    try {
        app.parse(argc, argv);
        return kRun;
    } catch (const CLI::CallForVersion& version) {
        // CallForVersion derives from Success, so it must be caught first or --version would print
        // the help.
        out << version.what() << "\n";
        return 0;
    } catch (const CLI::Success&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        // A required option is checked before unknown arguments are: name the unknown one, the likelier slip.
        const std::vector<std::string> unknown = app.remaining(true);
        // With --bogus given and a required --name missing, e is about --name, but the message
        // names --bogus.
        const bool unknownFirst = dynamic_cast<const CLI::RequiredError*>(&e) && !unknown.empty();
        err << app.get_name() << ": "
            << (unknownFirst ? "The following argument was not expected: " + unknown.front() : e.what())
            << "\n"
            << "Run " << app.get_name() << " --help for the usage.\n";
        return kUsageError;
    }
}

int Parse(CLI::App& app, int argc, const char* const* argv) {
    return Parse(app, argc, argv, std::cout, std::cerr);
}

} // namespace cli
