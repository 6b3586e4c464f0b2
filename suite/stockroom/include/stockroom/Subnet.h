#pragma once

#include "topomason/IpAddress.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// An IP subnet of the model and the up interfaces attached to it.
struct Subnet {
    // One attached interface: indices into GlobalNetworkInfo::devices() and that device's interfaces.
    struct Member {
        size_t device;
        size_t interface;
    };
    IpAddress address;
    uint32_t mask = 0;
    std::vector<Member> members;
};
