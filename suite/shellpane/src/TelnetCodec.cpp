/*
 * Separates Telnet commands from terminal data and builds the client's answers. Received bytes go
 * through the decoder's state machine, which hands option commands to negotiate and finished
 * subnegotiations to subnegotiation; both append to the `replies` of the current Receive call,
 * which the caller has to send. The window size is remembered from the start but announced only
 * after the device has asked for it.
 */
#include "TelnetCodec.h"

namespace shellpane {
namespace {

// WILL, WONT, DO and DONT are the consecutive values 251 to 254, which lets Decode recognise them
// with one range test.
constexpr unsigned char IAC = 255, DONT = 254, DO = 253, WONT = 252, WILL = 251, SB = 250, SE = 240;
constexpr unsigned char ECHO = 1, SGA = 3, TTYPE = 24, NAWS = 31;
constexpr unsigned char IS = 0, SEND = 1;

std::string command(unsigned char verb, unsigned char option) {
    return {char(IAC), char(verb), char(option)};
}

// A size byte of 255 would read as IAC inside the subnegotiation, so it is doubled: a width of 255
// goes out as 0, 255, 255.
void putByte(std::string& out, int value) {
    out += char(value);
    if (value == IAC)
        out += char(IAC);
}

} // namespace

// The state, the pending verb and the partial subnegotiation are members, so a command cut
// anywhere between two reads resumes at the right byte.
std::string TelnetDecoder::Decode(std::string_view bytes, const OnOption& onOption,
                                  const OnSubnegotiation& onSubnegotiation) {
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
                // Commands without an option byte, such as NOP, end here and leave no trace in the
                // data.
                state = State::Data;
            }
            break;
        case State::Option:
            if (onOption)
                onOption(verb, byte);
            state = State::Data;
            break;
        case State::Sub:
            if (byte == IAC)
                state = State::SubIac;
            else if (sub.size() < kSubnegotiationLimit)
                sub += ch;
            break;
        case State::SubIac:
            if (byte == SE) {
                if (onSubnegotiation)
                    onSubnegotiation(sub);
                state = State::Data;
            } else {
                // A byte other than SE after IAC belongs to the body: IAC IAC adds a single 255.
                if (sub.size() < kSubnegotiationLimit)
                    sub += ch;
                state = State::Sub;
            }
            break;
        }
    }
    return data;
}

std::string TelnetCodec::Receive(std::string_view bytes, std::string& replies) {
    return decoder.Decode(
        bytes, [&](unsigned char how, unsigned char option) { negotiate(how, option, replies); },
        [&](std::string_view body) { subnegotiation(body, replies); });
}

// Answers each offer or request once, so that two parties never loop on an option.
void TelnetCodec::negotiate(unsigned char how, unsigned char option, std::string& replies) {
    // Refusals get no reply, and `answered` is set before replying, so a repeated offer stays
    // silent.
    if (how == WONT || how == DONT || answered[option])
        return;
    answered[option] = true;
    if (how == WILL) {
        // WILL offers something the device would do itself; echo and suppress go-ahead are
        // accepted with DO, the rest declined with DONT.
        replies += command(option == ECHO || option == SGA ? DO : DONT, option);
        return;
    }
    bool agree = option == NAWS || option == TTYPE || option == SGA;
    replies += command(agree ? WILL : WONT, option);
    if (option == NAWS) {
        nawsAgreed = true;
        // The size follows the WILL at once, since the device has no later moment to ask for it.
        replies += sizeAnnouncement();
    }
}

void TelnetCodec::subnegotiation(std::string_view body, std::string& replies) {
    // The body must hold at least the option and the SEND byte before either is read.
    if (body.size() >= 2 && static_cast<unsigned char>(body[0]) == TTYPE && body[1] == char(SEND))
        replies += std::string{char(IAC), char(SB), char(TTYPE), char(IS)} + "XTERM" +
                   std::string{char(IAC), char(SE)};
}

// Each dimension travels as two bytes, high byte first: 80 x 24 gives 0 80 0 24, and a width of
// 300 gives 1 44.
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

// Typed "ls\r" becomes "ls\r\0"; a line feed passes unchanged.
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
