#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An IPv4 address held as a 32-bit value in host order.
class IpAddress {
public:
    // The address 0.0.0.0.
    IpAddress() = default;
    // The address with this 32-bit value (10.0.0.1 is 0x0A000001).
    explicit IpAddress(uint32_t value) : m_value(value) {}

    // Reads a dotted-decimal address ("10.0.0.1"); false, leaving out untouched, unless the text is exactly
    // four decimal parts of 0 to 255.
    static bool parse(std::string_view text, IpAddress& out);
    // The prefix length of a mask: the number of leading one bits (255.255.255.0 gives 24).
    static int getMaskLength(uint32_t mask);
    // The mask of a prefix length; lengths outside 0..32 are clamped.
    static uint32_t maskFromLength(int length);

    // The 32-bit value.
    uint32_t value() const { return m_value; }
    // The dotted-decimal text ("10.0.0.1").
    std::string textForm() const;

    // Addresses compare by their 32-bit values.
    friend bool operator==(IpAddress a, IpAddress b) { return a.m_value == b.m_value; }
    friend auto operator<=>(IpAddress a, IpAddress b) { return a.m_value <=> b.m_value; }

private:
    uint32_t m_value = 0;
};
