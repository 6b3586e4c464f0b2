#pragma once

#include <cstdint>
#include <vector>

// A route's sort key (destination in the high word, mask in the low word) and its index in its table.
struct KeyedIndex {
    uint64_t key;
    uint32_t index;
};

// Sorts by key, keeping the table order of equal keys; linear in the number of routes (a radix sort, skipped
// for input already in order, which is how routers list their tables).
void sortByKey(std::vector<KeyedIndex>& items);
