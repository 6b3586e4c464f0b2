#pragma once

#include <string>
#include <string_view>

#include "shellpane/SessionArgs.h"

namespace shellpane {

// Answers a device's login prompts for a Telnet session: the user name at "Username:" (or "login:"),
// the password at "Password:", each once. A prompt that comes again means the device refused the
// login. Once the device shows its command prompt, the login is over and nothing more is answered.
class TelnetLogin {
public:
    explicit TelnetLogin(Login credentials) : login(std::move(credentials)) {}

    // Reads what the device showed; returns the line to type in answer (ending in "\r"), or empty.
    std::string Answer(std::string_view text);
    // True when a prompt came again after it was answered.
    bool Refused() const { return refused; }

private:
    Login login;
    std::string tail;
    bool userSent = false;
    bool passwordSent = false;
    bool over = false;
    bool refused = false;
};

} // namespace shellpane
