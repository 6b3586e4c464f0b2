/*
 * Converts IPv4 addresses between dotted text and a 32-bit value whose top byte is the first part,
 * and masks between their bits and a prefix length.
 */
#include "topomason/IpAddress.h"

#include <bit>
#include <charconv>

bool IpAddress::parse(std::string_view text, IpAddress& out) {
    uint32_t value = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (p == end || *p != '.')
                return false;
            ++p;
        }
        unsigned octet = 0;
        auto [next, ec] = std::from_chars(p, end, octet);
        // The length test rejects parts such as 0001, whose value alone would pass; 001 is still
        // accepted.
        if (ec != std::errc() || next == p || next - p > 3 || octet > 255)
            return false;
        value = (value << 8) | octet;
        p = next;
    }
    if (p != end)
        return false;
    out = IpAddress(value);
    return true;
}

int IpAddress::getMaskLength(uint32_t mask) {
    return std::countl_one(mask);
}

uint32_t IpAddress::maskFromLength(int length) {
    if (length <= 0)
        return 0;
    if (length >= 32)
        return 0xFFFFFFFFu;
    // The returns above keep the shift within 1 to 31. Length 24 leaves 0xFF, whose complement is
    // 0xFFFFFF00.
    return ~(0xFFFFFFFFu >> length);
}

std::string IpAddress::textForm() const {
    char text[16];
    char* p = text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        p = std::to_chars(p, text + sizeof text, (m_value >> shift) & 0xFF).ptr;
        if (shift)
            *p++ = '.';
    }
    return std::string(text, p);
}
