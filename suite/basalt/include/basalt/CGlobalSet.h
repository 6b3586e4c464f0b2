#pragma once

#include <basalt/BasaltApi.h>

#include <shared_mutex>
#include <string>

// Process-wide settings of the suite's programs. Every getter and setter may be called from any thread.
class BASALT_API CGlobalSet {
public:
    // The one instance, made on first use (thread-safe).
    static CGlobalSet* Instance();

    // Gateway server address; default "127.0.0.1".
    std::string GetServerAddress() const;
    void SetServerAddress(const std::string& address);
    // Identifier of the current session; default empty.
    std::string GetSessionID() const;
    void SetSessionID(const std::string& sessionId);
    // Default gateway port; default 80.
    int GetDefaultPort() const;
    void SetDefaultPort(int port);
    // Default time-out in seconds; default 30.
    int GetDefaultTimeout() const;
    void SetDefaultTimeout(int seconds);

private:
    CGlobalSet() = default;
    CGlobalSet(const CGlobalSet&) = delete;
    CGlobalSet& operator=(const CGlobalSet&) = delete;

    mutable std::shared_mutex mutex;
    std::string serverAddress = "127.0.0.1";
    std::string sessionId;
    int defaultPort = 80;
    int defaultTimeout = 30;
};
