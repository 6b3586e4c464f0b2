#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace shellpane {

// Telnet's command layer on the bytes one party receives, for either side of a connection: it takes
// out the data (a doubled IAC is one data byte) and reports each option command and subnegotiation.
class TelnetDecoder {
public:
    // Hears an option command: `verb` is WILL, WONT, DO or DONT.
    using OnOption = std::function<void(unsigned char verb, unsigned char option)>;
    // Hears a subnegotiation's body, from its option byte to before IAC SE, with doubled IACs undone.
    using OnSubnegotiation = std::function<void(std::string_view body)>;
    // A subnegotiation longer than this is cut to its first bytes; the rest of it is dropped.
    static constexpr std::size_t kSubnegotiationLimit = 256;

    // The data bytes of `bytes`; a command may run on into the next call. An empty handler hears nothing.
    std::string Decode(std::string_view bytes, const OnOption& onOption,
                       const OnSubnegotiation& onSubnegotiation);

private:
    enum class State { Data, Command, Option, Sub, SubIac } state = State::Data;
    unsigned char verb = 0;
    std::string sub;
};

// The client side of Telnet's option negotiation, as network devices expect it: the device may echo
// and suppress go-ahead, the client announces its window size (NAWS) and terminal type ("XTERM") when
// asked, and refuses every other option once. Data bytes pass through with IAC doubled.
class TelnetCodec {
public:
    // The data bytes of what the device sent; the answers the negotiation needs are appended to `replies`.
    std::string Receive(std::string_view bytes, std::string& replies);
    // The bytes that carry typed `data`: IAC doubled, a carriage return followed by NUL.
    static std::string Encode(std::string_view data);
    // Remembers the window size and returns its announcement, empty while the device has not asked for it.
    std::string WindowSize(int cols, int rows);

private:
    void negotiate(unsigned char verb, unsigned char option, std::string& replies);
    static void subnegotiation(std::string_view body, std::string& replies);
    std::string sizeAnnouncement() const;

    TelnetDecoder decoder;
    bool nawsAgreed = false;
    bool answered[256] = {};
    int cols = 80;
    int rows = 24;
};

} // namespace shellpane
