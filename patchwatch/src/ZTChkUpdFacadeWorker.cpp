// The background check: its worker thread and the listener callbacks.
#include "patchwatch/ZTChkUpdFacade.h"

#include "DimeLog.h"

#include <log4cpp/Category.hh>

#include <system_error>

namespace {

// Set on the worker thread when a listener destroys the facade inside a callback: the worker then
// touches nothing of it any more.
thread_local const ZTChkUpdFacade* destroyedOnThisThread = nullptr;

} // namespace

using patchwatch::DimeLog;

ZTChkUpdFacade::~ZTChkUpdFacade() {
    if (!workerThread.joinable()) {
        return;
    }
    if (workerThread.get_id() == std::this_thread::get_id()) {
        destroyedOnThisThread = this;
        workerThread.detach();
    } else {
        workerThread.join();
    }
}

bool ZTChkUpdFacade::CheckByThread(IZTChkUpdNotifier* listener, bool report) {
    bool wasIdle = true;
    if (!idle.compare_exchange_strong(wasIdle, false)) {
        return true;
    }
    reportNoPacket = report;
    CloseThreadHandle();
    downloadedPacks.clear();
    if (listener || !notifier) {
        notifier = listener;
    }
    handleKept = false;
    try {
        workerThread = std::thread([this] {
            // The handle must be in workerThread before the check runs: a listener may destroy the
            // facade inside its callback, and the destructor tells the worker thread by that handle.
            handleKept.wait(false);
            CheckAndDownload();
        });
    } catch (const std::system_error&) {
        DimeLog().info("\n\n Failed to start auto update thread");
        idle = true;
        return false;
    }
    DimeLog().info("\n\n Successed to start auto update thread");
    handleKept = true;
    handleKept.notify_one();
    return true;
}

int ZTChkUpdFacade::CheckAndDownload() {
    DimeLog().info("Begin to check update info.");
    int firstPack = 0;
    int lastPack = 0;
    if (!Check(firstPack, lastPack)) {
        endWithoutNews(1, "No Auto Update Info, return.");
        return 0;
    }
    if (!Download(firstPack, lastPack)) {
        endWithoutNews(2, "Failed to download update files.");
        return 0;
    }
    std::string notes;
    if (!Unzip(firstPack, notes)) {
        endWithoutNews(2, "Failed tp Unzip update files.");
        return 0;
    }
    if (notifier) {
        DimeLog().info("Tell front end update info.");
        notifier->OnNewPacketArrive(notes);
    }
    markIdle(this);
    DimeLog().info("End checking update info.");
    return 0;
}

void ZTChkUpdFacade::endWithoutNews(int reason, const char* message) {
    if (reportNoPacket && notifier) {
        notifier->NoNewPacket(reason);
    }
    markIdle(this);
    DimeLog().info(std::string(message));
}

void ZTChkUpdFacade::markIdle(ZTChkUpdFacade* facade) {
    if (destroyedOnThisThread != facade) {
        facade->idle = true;
    }
}

bool ZTChkUpdFacade::IsChecking() {
    return !idle;
}

bool ZTChkUpdFacade::Close() {
    if (workerThread.joinable() && workerThread.get_id() != std::this_thread::get_id()) {
        workerThread.join();
    }
    return true;
}

void ZTChkUpdFacade::CloseThreadHandle() {
    if (workerThread.joinable()) {
        workerThread.detach();
    }
}
