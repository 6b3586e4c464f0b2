#include "TelnetCodec.h"

namespace shellpane {
namespace {

constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr unsigned char ECHO = 1, SGA = 3, TTYPE = 24, NAWS = 31;
constexpr unsigned char IS = 0, SEND = 1;
// A subnegotiation longer than this is not one we answer; the rest of it is dropped.
constexpr std::size_t kSubLimit = 256;

std::string command(unsigned char verb, unsigned char option) {
    return {char(IAC), char(verb), char(option)};
}

void putByte(std::string& out, int value) {
    out += char(value);
    if (value == IAC)
        out += char(IAC);
}

} // namespace

std::string TelnetCodec::Receive(std::string_view bytes, std::string& replies) {
    std::string data;
    for (char ch : bytes) {
        auto byte = static_cast<unsigned char>(ch);
        switch (state) {
        case State::Data:
            if (byte == IAC)
                state = State::Command;
            else
                data += ch;
            break;
        case State::Command:
            if (byte == IAC) {
                data += ch;
                state = State::Data;
            } else if (byte == SB) {
                sub.clear();
                state = State::Sub;
            } else if (byte >= WILL && byte <= DONT) {
                verb = byte;
                state = State::Option;
            } else {
                state = State::Data;
            }
            break;
        case State::Option:
            negotiate(verb, byte, replies);
            state = State::Data;
            break;
        case State::Sub:
            if (byte == IAC)
                state = State::SubIac;
            else if (sub.size() < kSubLimit)
                sub += ch;
            break;
        case State::SubIac:
            if (byte == SE) {
                subnegotiation(replies);
                state = State::Data;
            } else {
                if (sub.size() < kSubLimit)
                    sub += ch;
                state = State::Sub;
            }
            break;
        }
    }
    return data;
}

// Answers each offer or request once, so that two parties never loop on an option.
void TelnetCodec::negotiate(unsigned char how, unsigned char option, std::string& replies) {
    if (how == WONT || how == DONT || answered[option])
        return;
    answered[option] = true;
    if (how == WILL) {
        replies += command(option == ECHO || option == SGA ? DO : DONT, option);
        return;
    }
    bool agree = option == NAWS || option == TTYPE || option == SGA;
    replies += command(agree ? WILL : WONT, option);
    if (option == NAWS) {
        nawsAgreed = true;
        replies += sizeAnnouncement();
    }
}

void TelnetCodec::subnegotiation(std::string& replies) {
    if (sub.size() >= 2 && static_cast<unsigned char>(sub[0]) == TTYPE && sub[1] == char(SEND))
        replies += std::string{char(IAC), char(SB), char(TTYPE), char(IS)} + "XTERM" +
                   std::string{char(IAC), char(SE)};
}

std::string TelnetCodec::sizeAnnouncement() const {
    std::string out{char(IAC), char(SB), char(NAWS)};
    putByte(out, (cols >> 8) & 0xff);
    putByte(out, cols & 0xff);
    putByte(out, (rows >> 8) & 0xff);
    putByte(out, rows & 0xff);
    return out + std::string{char(IAC), char(SE)};
}

std::string TelnetCodec::WindowSize(int colsArg, int rowsArg) {
    cols = colsArg;
    rows = rowsArg;
    return nawsAgreed ? sizeAnnouncement() : std::string();
}

std::string TelnetCodec::Encode(std::string_view data) {
    std::string out;
    for (char ch : data) {
        out += ch;
        if (static_cast<unsigned char>(ch) == IAC)
            out += ch;
        else if (ch == '\r')
            out += '\0';
    }
    return out;
}

} // namespace shellpane
