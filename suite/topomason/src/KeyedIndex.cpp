#include "KeyedIndex.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kDigitBits = 11;
constexpr uint64_t kDigitMask = (1u << kDigitBits) - 1;

bool inOrder(const std::vector<KeyedIndex>& items) {
    return std::is_sorted(items.begin(), items.end(),
                          [](const KeyedIndex& a, const KeyedIndex& b) { return a.key < b.key; });
}

} // namespace

void sortByKey(std::vector<KeyedIndex>& items) {
    if (inOrder(items))
        return;
    std::vector<KeyedIndex> buffer(items.size());
    for (int shift = 0; shift < 64; shift += kDigitBits) {
        std::array<size_t, (1u << kDigitBits) + 1> start{};
        for (const KeyedIndex& item : items)
            ++start[((item.key >> shift) & kDigitMask) + 1];
        if (std::find(start.begin(), start.end(), items.size()) != start.end())
            continue; // every key has the same digit here
        for (size_t d = 1; d < start.size(); ++d)
            start[d] += start[d - 1];
        for (const KeyedIndex& item : items)
            buffer[start[(item.key >> shift) & kDigitMask]++] = item;
        items.swap(buffer);
    }
}
