#pragma once

#include "topomason/RoutingTableEntry.h"
#include "topomason/ZT_RoutingAlgorithm.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The routing table of one router, read from and written to the tab-separated routing-table file format
// (header "ALG DestIP Mask AdminDist Metric Forward NextHopIP NextHop", one route a line).
class RoutingTable {
public:
    // An empty table for the router with this key.
    explicit RoutingTable(std::string routerKey);
    // A table of these routes, in this order.
    RoutingTable(std::string routerKey, std::vector<RoutingTableEntry> entries);

    // The router key given at construction.
    const std::string& routerKey() const { return m_routerKey; }

    // Appends the routes of a routing-table file. Rows that cannot be read (also lines over 64 KiB) are
    // skipped; false when the path is no regular file or does not open, has no header line, or had rows
    // skipped.
    bool ReadRTData(const std::string& path);
    // Writes the table with "\r\n" line ends; false when the file cannot be written.
    bool WriteRTData(const std::string& path) const;

    // Appends a route.
    void AddEntry(RoutingTableEntry entry);
    // The number of routes.
    uint32_t GetRTEntryCount() const { return static_cast<uint32_t>(m_entries.size()); }
    // The route at an index, or nullptr when the index names no route.
    const RoutingTableEntry* GetRTEntryByIndex(uint32_t index) const;

    // The display name of an algorithm and sub-type ("Connected", "Static", "OSPF", "OSPF IA", "OSPF E2",
    // ...); "Unknown" for values outside the table.
    static std::string GetAlgorithmNameByType(ZT_RoutingAlgorithm algorithm, uint8_t flag);
    // The algorithm and sub-type of a display name; false for an unknown name.
    static bool GetAlgorithmTypeByName(std::string_view name, ZT_RoutingAlgorithm& algorithm, uint8_t& flag);

private:
    std::string m_routerKey;
    std::vector<RoutingTableEntry> m_entries;
};
