#pragma once

#include "patchwatch/PatchwatchApi.h"

#include <string>

// The host's listener of a background check, called on the checker's worker thread. Both operations
// do nothing by default, so a host overrides only what it needs. The facade never deletes a listener.
class PATCHWATCH_API IZTChkUpdNotifier {
public:
    // New packs were downloaded and unpacked; `notes` are their release notes, each followed by "\r\n\r\n".
    virtual void OnNewPacketArrive(const std::string& /*notes*/) {}
    // The check ended without new packs: 1 nothing to fetch (packs already waiting, server unreachable,
    // server files missing, nothing new), 2 the download or the unpacking failed.
    virtual void NoNewPacket(int /*reason*/) {}

protected:
    // The host owns its listener; nobody deletes one through this interface.
    ~IZTChkUpdNotifier() = default;
};
