#pragma once

#include <string>
#include <string_view>

namespace shellpane {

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
    void subnegotiation(std::string& replies);
    std::string sizeAnnouncement() const;

    enum class State { Data, Command, Option, Sub, SubIac } state = State::Data;
    unsigned char verb = 0;
    std::string sub;
    bool nawsAgreed = false;
    bool answered[256] = {};
    int cols = 80;
    int rows = 24;
};

} // namespace shellpane
