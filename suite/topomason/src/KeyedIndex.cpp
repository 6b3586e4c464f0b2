#include "KeyedIndex.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr int kDigitBits = 11;
constexpr size_t kBuckets = size_t(1) << kDigitBits;

size_t digitAt(uint64_t key, int shift) {
    return size_t(key >> shift) & (kBuckets - 1);
}

// Where the digits of a radix sort start: each at the lowest bit, not yet covered, in which some keys differ,
// so that no pass is spent on bits all keys share.
std::vector<int> digitShifts(uint64_t varyingBits) {
    std::vector<int> shifts;
    for (int bit = 0; bit < 64;) {
        if ((varyingBits >> bit) & 1) {
            shifts.push_back(bit);
            bit += kDigitBits;
        } else {
            ++bit;
        }
    }
    return shifts;
}

} // namespace

void sortByKey(std::vector<KeyedIndex>& items) {
    bool inOrder = true;
    uint64_t varyingBits = 0;
    for (size_t i = 1; i < items.size(); ++i) {
        inOrder = inOrder && items[i - 1].key <= items[i].key;
        varyingBits |= items[i].key ^ items[0].key;
    }
    if (inOrder)
        return;
    const std::vector<int> shifts = digitShifts(varyingBits);
    // One pass counts every digit.
    std::vector<std::array<size_t, kBuckets>> counts(shifts.size());
    for (const KeyedIndex& item : items)
        for (size_t d = 0; d < shifts.size(); ++d)
            ++counts[d][digitAt(item.key, shifts[d])];
    // Kept from call to call on each thread: a second array as large as the routes costs page faults
    // otherwise.
    thread_local std::vector<KeyedIndex> buffer;
    buffer.resize(items.size());
    for (size_t d = 0; d < shifts.size(); ++d) {
        std::array<size_t, kBuckets>& start = counts[d];
        size_t sum = 0;
        for (size_t& count : start)
            sum += std::exchange(count, sum);
        for (const KeyedIndex& item : items)
            buffer[start[digitAt(item.key, shifts[d])]++] = item;
        items.swap(buffer);
    }
}
