#include "floodmap/Floodmap.h"

#include "RouteCalculator.h"
#include "floodmap/IFloodListener.h"
#include "stockroom/Device.h"
#include "topomason/RoutingTable.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string tableFileName(const std::string& hostname) {
    std::string name = hostname;
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    return name + "$";
}

void removeOldTables(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            fs::remove(entry.path(), ec);
}

} // namespace

Floodmap::Floodmap(GlobalNetworkInfo* gni) : m_gni(gni) {}

RoutingTable Floodmap::routingTable(size_t node) const {
    return RouteCalculator(*this).routingTable(node);
}

bool Floodmap::flood(const std::string& casePath, bool clearOld, IFloodListener* listener, bool stopOnError) {
    const std::string folder = casePath + "/SimulationRoutingTable/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return false;
    if (clearOld)
        removeOldTables(folder);
    RouteCalculator calculator(*this);
    bool allWritten = true;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const std::string& key = m_nodes[i].device->hostname;
        if (!calculator.routingTable(i).WriteRTData(folder + tableFileName(key))) {
            allWritten = false;
            if (stopOnError)
                return false;
        }
        if (listener)
            listener->OnRouterFlooded(key, i + 1, m_nodes.size());
    }
    return allWritten;
}
