/*
 * Plays a router's command line as pure text: typed bytes go in, echo and answers come out, and
 * the caller does the sending. Type edits the current line and hands it to run at Enter. The line,
 * the escape state and the last CR are kept between calls, so input may be split at any byte.
 * After exit, further input is ignored.
 */
#include "shellpane_lab/RouterCli.h"

#include <cstdio>

namespace shellpane::lab {
namespace {

// Strips spaces only: "  exit " has its first other character at 2 and its last at 5, so 4
// characters remain.
std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text as wide as the column still gets one space, so neighbours do not run together.
std::string padded(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

} // namespace

RouterProfile RouterProfile::Named(const std::string& hostname, const std::string& address) {
    RouterProfile profile;
    profile.hostname = hostname;
    profile.interfaces = {{"Ethernet0/0", address, true}, {"Serial1/0", "unassigned", false}};
    profile.accountingRows = {" 192.168.10.21    192.168.20.7                    42                5040",
                              " 192.168.10.22    192.168.20.7                     7                 588"};
    return profile;
}

RouterCli::RouterCli(RouterProfile profileArg) : profile(std::move(profileArg)) {}

std::string RouterCli::Greeting() const {
    return "\r\nLab router " + profile.hostname + "\r\n\r\n" + prompt();
}

void RouterCli::SetTerminalSize(int colsArg, int rowsArg) {
    cols = colsArg;
    rows = rowsArg;
}

// Swallows terminal escape sequences. State 1 follows ESC, and state 2 runs from [ or O to a final
// byte from 0x40 to 0x7e. An arrow key, ESC [ A, goes through 1, 2 and 0 and leaves nothing in the
// line.
bool RouterCli::skipEscape(char ch) {
    if (escapeState == 1) {
        escapeState = (ch == '[' || ch == 'O') ? 2 : 0;
        return true;
    }
    if (escapeState == 2) {
        if (ch >= 0x40 && ch <= 0x7e)
            escapeState = 0;
        return true;
    }
    if (ch == '\x1b') {
        escapeState = 1;
        return true;
    }
    return false;
}

std::string RouterCli::Type(std::string_view bytes) {
    std::string out;
    for (char ch : bytes) {
        if (ended)
            break;
        // The old flag is read before it is replaced, so that CR LF counts as one Enter while a
        // lone LF still counts.
        bool afterCr = lastWasCr;
        lastWasCr = ch == '\r';
        if (skipEscape(ch))
            continue;
        if (ch == '\r' || (ch == '\n' && !afterCr)) {
            std::string command = trimmed(line);
            line.clear();
            out += "\r\n" + run(command);
            if (!ended)
                out += prompt();
        } else if (ch == '\n' || ch == '\0') {
            continue;
        } else if (ch == '\x7f' || ch == '\b') {
            if (!line.empty()) {
                // Back, blank, back wipes the character on the client's screen. An empty line gets
                // no echo, which protects the prompt.
                line.pop_back();
                out += "\b \b";
            }
        } else if (ch == '\x03') {
            line.clear();
            out += "^C\r\n" + prompt();
        } else if (static_cast<unsigned char>(ch) >= 0x20) {
            line += ch;
            out += ch;
        }
    }
    return out;
}

// Commands match by their full text, so abbreviations get the error line.
std::string RouterCli::run(const std::string& command) {
    if (command.empty() || command == "terminal length 0")
        return {};
    if (command == "exit" || command == "logout" || command == "quit") {
        ended = true;
        return {};
    }
    if (command == "show terminal")
        return "Length: " + std::to_string(rows) + " lines, Width: " + std::to_string(cols) + " columns\r\n";
    if (command == "show ip interface brief")
        return interfaceBrief();
    if (command == "show ip accounting")
        return accounting();
    return "% Invalid input detected at '^' marker.\r\n";
}

std::string RouterCli::interfaceBrief() const {
    std::string out = "Interface              IP-Address      OK? Method Status                Protocol\r\n";
    for (const LabInterface& face : profile.interfaces) {
        const char* state = face.up ? "up" : "administratively down";
        out += padded(face.name, 23) + padded(face.address, 16) + "YES manual " + padded(state, 22) +
               (face.up ? "up" : "down") + "\r\n";
    }
    return out;
}

std::string RouterCli::accounting() const {
    std::string out = "   Source           Destination              Packets               Bytes\r\n";
    for (const std::string& row : profile.accountingRows)
        out += row + "\r\n";
    return out + "\r\nAccounting data age is 3\r\n";
}

} // namespace shellpane::lab
