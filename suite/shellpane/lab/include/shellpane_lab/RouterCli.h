#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shellpane::lab {

// One interface row of "show ip interface brief".
struct LabInterface {
    std::string name;
    std::string address;
    bool up = true;
};

// What a lab router is: its host name, interfaces and the IP accounting table it reports.
struct RouterProfile {
    std::string hostname = "r1";
    std::vector<LabInterface> interfaces;
    // The entries of "show ip accounting": source, destination, packets, bytes.
    std::vector<std::string> accountingRows;

    // A router called `hostname` whose first interface has `address`, with two accounting entries.
    static RouterProfile Named(const std::string& hostname, const std::string& address);
};

// The command line of a lab router as a terminal sees it: it echoes what is typed, edits the line with
// backspace, answers the commands below and shows its prompt "<hostname>#". Escape sequences (arrows,
// function keys) are read and ignored, Ctrl+C drops the line. Every line it sends ends in "\r\n".
//   show terminal            the terminal size the session asked for
//   show ip interface brief  the interfaces
//   show ip accounting       the accounting table
//   terminal length 0        accepted, no output
//   exit, logout, quit       ends the session
class RouterCli {
public:
    explicit RouterCli(RouterProfile profile);

    // The banner and the first prompt.
    std::string Greeting() const;
    // Feeds typed bytes and returns what the router sends back.
    std::string Type(std::string_view bytes);
    // The size the session's terminal has now.
    void SetTerminalSize(int cols, int rows);
    // True once the user ended the session.
    bool Ended() const { return ended; }

private:
    std::string prompt() const { return profile.hostname + "#"; }
    std::string run(const std::string& command);
    std::string interfaceBrief() const;
    std::string accounting() const;
    // True while `ch` belongs to an escape sequence being skipped.
    bool skipEscape(char ch);

    RouterProfile profile;
    std::string line;
    int cols = 80;
    int rows = 24;
    int escapeState = 0; // 0 none, 1 after ESC, 2 inside CSI/SS3
    bool lastWasCr = false;
    bool ended = false;
};

} // namespace shellpane::lab
