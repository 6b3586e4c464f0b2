/*
 * Keeps the selected records of each running download under a random id and hands them out block
 * by block. Create stores a task, Fetch moves its read position forward, and Remove frees it;
 * reading to the end does not. One mutex guards the map and the positions.
 */
#include "DownloadTaskStore.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace parcelkeep {

namespace {

void fillRandom(unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from the bytes already filled.
    while (done < size) {
        ssize_t got = ::getrandom(buffer + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("no random source");
        }
        done += static_cast<std::size_t>(got);
    }
}

} // namespace

std::string newGuid() {
    unsigned char b[16];
    fillRandom(b, sizeof b);
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 38 characters plus the terminator: 32 hex digits, 4 hyphens and 2 braces.
    char text[39];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::string DownloadTaskStore::Create(std::vector<std::string> records) {
    std::string id = newGuid();
    std::lock_guard lock(mutex);
    // Checked under the lock, because emplace keeps an existing entry and two downloads would then
    // share one id.
    while (tasks.count(id))
        id = newGuid();
    tasks.emplace(id, Task{std::move(records), 0});
    return id;
}

std::vector<std::string> DownloadTaskStore::Fetch(const std::string& taskId, int count) {
    std::vector<std::string> block;
    // Must precede the cast to size_t below, where -1 would turn into a huge number and make the
    // sum wrap.
    if (count <= 0)
        return block;
    std::lock_guard lock(mutex);
    auto found = tasks.find(taskId);
    if (found == tasks.end())
        return block;
    Task& task = found->second;
    // With 5 records, position 4 and count 3, end is min(5, 7) = 5: one record goes out, and the
    // next call returns an empty block.
    std::size_t end = std::min(task.records.size(), task.position + static_cast<std::size_t>(count));
    block.reserve(end - task.position);
    // Each record is handed out once, so it moves out of the task.
    for (; task.position < end; ++task.position)
        block.push_back(std::move(task.records[task.position]));
    return block;
}

void DownloadTaskStore::Remove(const std::string& taskId) {
    std::lock_guard lock(mutex);
    tasks.erase(taskId);
}

std::size_t DownloadTaskStore::Size() const {
    std::lock_guard lock(mutex);
    return tasks.size();
}

} // namespace parcelkeep
