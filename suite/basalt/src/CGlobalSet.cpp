/*
 * Keeps one process-wide set of values behind a single shared mutex: getters lock it shared, so
 * they can run side by side, and setters lock it exclusively. Each call locks for itself, so
 * reading the address and then the port is not one atomic step.
 */
#include "basalt/CGlobalSet.h"

#include <mutex>

CGlobalSet* CGlobalSet::Instance() {
    static CGlobalSet instance;
    return &instance;
}

std::string CGlobalSet::GetServerAddress() const {
    std::shared_lock lock(mutex);
    // The result is copied out before the lock is released, so a setter cannot change the string
    // during the copy.
    return serverAddress;
}

void CGlobalSet::SetServerAddress(const std::string& address) {
    std::unique_lock lock(mutex);
    serverAddress = address;
}

std::string CGlobalSet::GetSessionID() const {
    std::shared_lock lock(mutex);
    return sessionId;
}

void CGlobalSet::SetSessionID(const std::string& id) {
    std::unique_lock lock(mutex);
    sessionId = id;
}

int CGlobalSet::GetDefaultPort() const {
    std::shared_lock lock(mutex);
    return defaultPort;
}

void CGlobalSet::SetDefaultPort(int port) {
    std::unique_lock lock(mutex);
    defaultPort = port;
}

int CGlobalSet::GetDefaultTimeout() const {
    std::shared_lock lock(mutex);
    return defaultTimeout;
}

void CGlobalSet::SetDefaultTimeout(int seconds) {
    std::unique_lock lock(mutex);
    defaultTimeout = seconds;
}
