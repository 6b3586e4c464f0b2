#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace parcelkeep {

// The tasks of the block-wise download: each an ordered list of records and a read position. Every
// creation, block fetch and removal is atomic with respect to the others.
class DownloadTaskStore {
public:
    // Holds `records` as a new task at read position 0; returns its new GUID.
    std::string Create(std::vector<std::string> records);
    // Hands out up to `count` records from the read position and advances it; nothing for an unknown
    // task or a count of 0 or less.
    std::vector<std::string> Fetch(const std::string& taskId, int count);
    // Drops the task; an unknown one is ignored.
    void Remove(const std::string& taskId);
    std::size_t Size() const;

private:
    struct Task {
        std::vector<std::string> records;
        std::size_t position = 0;
    };
    mutable std::mutex mutex;
    std::unordered_map<std::string, Task> tasks;
};

// A new GUID in registry form ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case) from 122 bits of the
// system's cryptographic random source (version 4).
std::string newGuid();

} // namespace parcelkeep
