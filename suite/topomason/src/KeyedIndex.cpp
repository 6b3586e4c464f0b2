#include "KeyedIndex.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int kDigitBits = 11;
constexpr int kDigits = (64 + kDigitBits - 1) / kDigitBits;
constexpr size_t kBuckets = size_t(1) << kDigitBits;

size_t digitOf(uint64_t key, int digit) {
    return size_t(key >> (digit * kDigitBits)) & (kBuckets - 1);
}

bool inOrder(const std::vector<KeyedIndex>& items) {
    return std::is_sorted(items.begin(), items.end(),
                          [](const KeyedIndex& a, const KeyedIndex& b) { return a.key < b.key; });
}

} // namespace

void sortByKey(std::vector<KeyedIndex>& items) {
    if (inOrder(items))
        return;
    // One pass counts every digit; a digit all keys share is then skipped without reading the routes again.
    std::vector<std::array<size_t, kBuckets>> counts(kDigits);
    for (const KeyedIndex& item : items)
        for (int d = 0; d < kDigits; ++d)
            ++counts[size_t(d)][digitOf(item.key, d)];
    std::vector<KeyedIndex> buffer(items.size());
    for (int d = 0; d < kDigits; ++d) {
        std::array<size_t, kBuckets>& start = counts[size_t(d)];
        if (start[digitOf(items.front().key, d)] == items.size())
            continue;
        size_t sum = 0;
        for (size_t& count : start)
            sum += std::exchange(count, sum);
        for (const KeyedIndex& item : items)
            buffer[start[digitOf(item.key, d)]++] = item;
        items.swap(buffer);
    }
}
