/*
 * Watches the end of the device's output for a prompt and returns the line that answers it. Text
 * gathers in a short tail, so a prompt split over several reads is still found, and the tail is
 * emptied after each match so that one prompt is not matched twice.
 */
#include "TelnetLogin.h"

#include <algorithm>
#include <cctype>

namespace shellpane {
namespace {

constexpr std::size_t kTail = 256;

// The text without trailing blanks, in lower case.
std::string settled(const std::string& text) {
    std::string out = text.substr(0, text.find_last_not_of(" \t") + 1);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

} // namespace

std::string TelnetLogin::Answer(std::string_view text) {
    if (over || refused)
        return {};
    tail += text;
    if (tail.size() > kTail)
        tail.erase(0, tail.size() - kTail);
    std::string shown = settled(tail);
    if (endsWith(shown, "username:") || endsWith(shown, "login:")) {
        tail.clear();
        // A repeated user prompt counts as a refusal only after the password went out; before
        // that, the name is sent again.
        refused = userSent && passwordSent;
        userSent = true;
        return refused ? std::string() : login.first + "\r";
    }
    if (endsWith(shown, "password:")) {
        tail.clear();
        refused = passwordSent;
        passwordSent = true;
        return refused ? std::string() : login.second + "\r";
    }
    // Before the password is sent, a "#" or ">" may just end a banner line.
    if (passwordSent && (endsWith(shown, "#") || endsWith(shown, ">")))
        over = true;
    return {};
}

} // namespace shellpane
