#pragma once

#include <cstdint>
#include <vector>

// A route as the comparison sees it: its sort key (destination in the high word, mask in the low word), its
// index in its table and the fields that are compared, so that comparing sorted routes never goes back to
// the table.
struct KeyedIndex {
    uint64_t key;
    uint32_t index;
    uint32_t nextHop;
    uint32_t metric;
    // The interface name's number among the names of both tables.
    uint32_t interfaceId;
    uint16_t adminDist;
    uint8_t algorithm;
    uint8_t flag;
};

// Sorts by key, keeping the table order of equal keys; linear in the number of routes (a radix sort, skipped
// for input already in order, which is how routers list their tables).
void sortByKey(std::vector<KeyedIndex>& items);
