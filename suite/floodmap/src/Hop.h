#pragma once

#include "topomason/IpAddress.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// A first hop from the router being computed: its interface, the neighbour's address and the neighbour.
struct Hop {
    size_t interface;
    IpAddress address;
    size_t neighbour;
    friend bool operator==(const Hop&, const Hop&) = default;
};

// Adds the hops of `from` that `into` does not hold yet.
inline void mergeHops(std::vector<Hop>& into, const std::vector<Hop>& from) {
    for (const Hop& h : from)
        if (std::find(into.begin(), into.end(), h) == into.end())
            into.push_back(h);
}
