#pragma once

#include "floodmap/FloodNode.h"

#include <string>
#include <vector>

class GlobalNetworkInfo;
class IFloodListener;
class RoutingTable;

// The flood graph of a network model: its routers and their OSPF adjacencies (filled by FloodmapGenerator).
// A flood computes every router's routing table: connected routes (distance 0), OSPF routes (distance 110:
// intra-area shortest paths with equal-cost multipath, inter-area routes through the border routers, the
// external type 1 and type 2 routes of the boundary routers, in that order of preference, with stub areas and
// NSSAs and their NSSA external routes), and static routes (distance 1 unless configured) whose next hop is
// resolved recursively through the other routes; a static route whose next hop does not resolve is inactive.
class Floodmap {
public:
    // An empty graph on a model; the model stays the caller's and must outlive the graph.
    explicit Floodmap(GlobalNetworkInfo* gni);
    virtual ~Floodmap() = default;
    Floodmap(const Floodmap&) = delete;
    Floodmap& operator=(const Floodmap&) = delete;

    // The model the graph is built on.
    GlobalNetworkInfo* network() const { return m_gni; }
    // The routers, one per device of the model in the model's order.
    std::vector<FloodNode>& nodes() { return m_nodes; }
    const std::vector<FloodNode>& nodes() const { return m_nodes; }

    // The routing table of one router (an index into nodes()), keyed by its hostname.
    RoutingTable routingTable(size_t node) const;

    // The number of threads a flood computes and writes tables on; 0 (the default) takes one for each core
    // the process may run on.
    void setThreadCount(size_t threads) { m_threads = threads; }

    // Writes every router's table into casePath + "/SimulationRoutingTable/" as the file hostname + "$" (a
    // "/" in a hostname becomes "_"); with clearOld the folder's old files are removed first. Tables are
    // computed side by side and each is written as soon as it is done; the files are the same whatever the
    // number of threads. The listener, when given, hears of each router on the calling thread, in the order
    // they are done. With stopOnError the flood stops at the first table it cannot write. False when the
    // folder cannot be made or a table could not be written.
    bool flood(const std::string& casePath, bool clearOld, IFloodListener* listener, bool stopOnError);

private:
    GlobalNetworkInfo* m_gni;
    std::vector<FloodNode> m_nodes;
    size_t m_threads = 0;
};
