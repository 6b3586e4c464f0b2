#pragma once

#include "patchwatch/IZTChkUpdNotifier.h"
#include "patchwatch/ZTChkUpdFacade.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A listener that records its callbacks ("arrive:<notes>", "none:<reason>") and whether the facade
// reported a running check inside them. It can hold the worker inside a callback until released.
class RecordingListener final : public IZTChkUpdNotifier {
public:
    explicit RecordingListener(ZTChkUpdFacade* facadeArg = nullptr, bool holdArg = false)
        : facade(facadeArg), hold(holdArg) {}

    void OnNewPacketArrive(const std::string& notes) override { record("arrive:" + notes); }
    void NoNewPacket(int reason) override { record("none:" + std::to_string(reason)); }

    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex);
        return events;
    }
    // Waits until a callback has begun (up to 10 s).
    bool WaitForCallback() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [this] { return !events.empty(); });
    }
    // Lets a held callback return.
    void Release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    std::atomic<bool> checkingInside{false};
    std::atomic<bool> returned{false};
    // Runs inside the callback after recording (for example a sleep, or deleting the facade).
    std::function<void()> during;

private:
    void record(const std::string& event) {
        if (facade) {
            checkingInside = facade->IsChecking();
        }
        {
            std::unique_lock lock(mutex);
            events.push_back(event);
            changed.notify_all();
            if (hold) {
                changed.wait(lock, [this] { return released; });
            }
        }
        if (during) {
            during();
        }
        returned = true;
    }

    ZTChkUpdFacade* facade;
    bool hold;
    bool released = false;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> events;
};

} // namespace testsupport
