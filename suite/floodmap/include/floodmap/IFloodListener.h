#pragma once

#include <cstddef>
#include <string>

// Told of a flood's progress, on the thread that called Floodmap::flood.
class IFloodListener {
public:
    virtual ~IFloodListener() = default;
    // Called after each router's table is written (done of total routers).
    virtual void OnRouterFlooded(const std::string& routerKey, size_t done, size_t total) = 0;
};
