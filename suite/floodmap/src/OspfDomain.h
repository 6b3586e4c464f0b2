#pragma once

#include "OspfRib.h"
#include "stockroom/OspfAreaSettings.h"
#include "topomason/IpAddress.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class Floodmap;

// The OSPF routes of a flood graph's routers inside the routing domain: intra-area shortest paths within
// every attached area, and inter-area routes from the summaries that border routers announce. A border
// router (up interfaces in area 0 and another area) announces into each attached area its intra-area routes
// of the other areas, an area range standing for the networks it covers, and into non-backbone areas also
// the inter-area routes it learnt over the backbone; it installs a discard route for each announced range.
// Into a stub area or NSSA it announces no boundary router, and a default route at the area's default cost
// when the area is a stub area or its summaries are cut (`no-summary`, which leaves the default alone). A
// border router with a neighbour in the backbone learns inter-area routes over the backbone only; one
// without learns them in all its areas and announces its intra-area routes only. Boundary routers are
// destinations too, so the paths to them cross areas the same way. Thread-safe once built: the summaries
// are worked out once, by whichever thread first needs them.
class OspfDomain {
public:
    // The domain of a graph; the graph must outlive it.
    explicit OspfDomain(const Floodmap& map);

    // The number of summary lists the border routers announce, and working one out ahead of its first use
    // (those into the backbone come first, since the others build on them); with several threads sharing the
    // work, none waits long for another.
    size_t summaryListCount() const { return m_summaryOrder.size(); }
    void prepareSummaryList(size_t index) const {
        summaries(m_summaryOrder[index].first, m_summaryOrder[index].second);
    }

    // The intra-area, discard and inter-area routes of one router (an index into the graph's nodes), with the
    // paths to the boundary routers it reaches.
    OspfRib internalRoutes(size_t node) const;

    // The areas a router has an up OSPF interface in.
    const std::set<uint32_t>& areas(size_t node) const { return m_areas[node]; }
    // The kind of an area on a router.
    OspfAreaSettings::Kind kindOf(size_t node, uint32_t area) const;
    // True when the router has an area that is neither a stub area nor an NSSA (the backbone counts).
    bool hasNormalArea(size_t node) const;
    bool isBorderRouter(size_t node) const;
    // True for a router that announces external routes: it redistributes, announces the default route into
    // an NSSA, or translates an NSSA's external routes.
    bool isBoundaryRouter(size_t node) const { return m_boundary[node]; }
    // True for the border router that translates the NSSA's external routes for the rest of the domain: of
    // the area's border routers, the one of the highest router id.
    bool isTranslator(size_t node, uint32_t nssa) const;
    // The address a router announces as the forwarding address of its external routes in an NSSA: its highest
    // loopback address in the area, else its highest address of an interface in the area.
    IpAddress forwardingAddress(size_t node, uint32_t nssa) const;

private:
    // The shortest paths from one router inside one area.
    struct AreaSpf {
        uint32_t area = 0;
        std::vector<uint64_t> dist;
        std::vector<std::vector<Hop>> hops;
    };
    // A summary a border router announces into an area: the destination and its cost from that router.
    using Summary = std::pair<OspfDest, uint64_t>;
    // The summaries of one border router into one of its areas, worked out on first use.
    struct SummarySlot {
        std::once_flag once;
        std::vector<Summary> summaries;
    };

    // True when the router has a neighbour in the backbone.
    bool hasBackboneNeighbour(size_t node) const;
    AreaSpf shortestPaths(size_t root, uint32_t area) const;
    void addIntraArea(size_t root, const AreaSpf& spf, OspfRib& rib) const;
    OspfRib intraAreaRoutes(size_t node, std::vector<AreaSpf>* spfs) const;
    void addInterArea(size_t node, const AreaSpf& spf, OspfRib& rib) const;
    // The cost of each of the router's area ranges (in its device's order) over the intra-area networks of
    // rib that it covers: the smallest (RFC 1583) or the largest; 0 for a range that covers none.
    std::vector<uint64_t> rangeCosts(size_t node, const OspfRib& rib) const;
    // The first range of the router's device for area that covers the network key, or -1.
    int coveringRange(size_t node, uint32_t area, uint64_t key) const;
    void addDiscardRoutes(size_t node, OspfRib& rib) const;
    const std::vector<Summary>& summaries(size_t border, uint32_t area) const;
    std::vector<Summary> makeSummaries(size_t border, uint32_t area) const;
    void addRouterSummaries(size_t border, uint32_t area, const OspfRib& rib,
                            std::vector<Summary>& out) const;

    const Floodmap& m_map;
    // The areas each router has an up OSPF interface in.
    std::vector<std::set<uint32_t>> m_areas;
    // What the flood asks of an interface, worked out once.
    struct InterfaceFacts {
        // nullopt where OSPF does not run.
        std::optional<uint32_t> area;
        uint32_t cost = 1;
        bool loopback = false;
    };
    // The facts of each interface of each router.
    std::vector<std::vector<InterfaceFacts>> m_interfaces;
    // By area, the subnets (indices into the model's subnets) with an interface in that area.
    std::map<uint32_t, std::vector<size_t>> m_areaSubnets;
    std::vector<bool> m_boundary;
    std::vector<size_t> m_borderRouters;
    // By NSSA, its translating border router.
    std::map<uint32_t, size_t> m_translators;
    // By border router and area; made for every pair up front, filled on first use.
    mutable std::map<std::pair<size_t, uint32_t>, SummarySlot> m_summaries;
    // Every (border router, area) pair, those of the backbone first.
    std::vector<std::pair<size_t, uint32_t>> m_summaryOrder;
};
