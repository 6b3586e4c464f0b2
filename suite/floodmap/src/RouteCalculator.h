#pragma once

#include "OspfDomain.h"
#include "RouteSet.h"
#include "topomason/RoutingTableEntry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

class Floodmap;
class RoutingTable;
struct Device;
struct StaticRoute;

// Computes the routing tables of a flood graph's routers: connected routes, OSPF routes (see OspfDomain) with
// the external routes of the boundary routers, and static routes resolved through all of them. A boundary
// router announces its external routes to the whole domain but the stub areas and NSSAs, and inside each NSSA
// it is in as NSSA external routes, which the area's translating border router passes on to the rest of the
// domain. Thread-safe: tables of several routers may be computed at once.
class RouteCalculator {
public:
    explicit RouteCalculator(const Floodmap& map);

    // The table of one router, in prefix order.
    RoutingTable routingTable(size_t node) const;

    // The number of pieces of work that many tables share (the border routers' summaries, the boundary
    // routers' announcements), and doing one of them ahead: threads that share them out in this order before
    // computing tables wait little on one another.
    size_t sharedWorkCount() const { return m_ospf.summaryListCount() + m_boundaryRouters.size(); }
    void prepareSharedWork(size_t index) const;

private:
    // An external route a boundary router announces: its prefix key, metric and type (External1 or 2).
    struct External {
        uint64_t key;
        uint32_t metric;
        OspfType type;
    };
    // The announcements of one router, worked out on first use.
    struct AnnouncementSlot {
        std::once_flag once;
        std::vector<External> externals;
    };

    void addConnected(size_t node, RouteSet& routes) const;
    void addOspf(size_t node, const OspfRib& rib, RouteSet& routes) const;
    void addExternals(size_t node, OspfRib& rib) const;
    void addNssaExternals(size_t boundary, uint32_t nssa, std::vector<OspfPath>& paths,
                          std::vector<uint64_t>& keys, const OspfRib& rib) const;
    void addTranslatedExternals(size_t node, size_t translator, uint32_t nssa, std::vector<OspfPath>& paths,
                                std::vector<uint64_t>& keys, const OspfRib& rib) const;
    // The external routes a boundary router announces, from its table without external routes.
    const std::vector<External>& announcements(size_t node) const;
    std::vector<External> makeAnnouncements(size_t node) const;
    void addStatics(size_t node, RouteSet& routes) const;
    void settleStatics(const Device& device, RouteSet& routes) const;
    // The route of the longest prefix holding address, leaving out the prefix `exclude`; nullptr when none.
    static const RoutingTableEntry* longestMatch(IpAddress address, uint64_t exclude, const RouteSet& routes);
    std::optional<RoutingTableEntry> resolveStatic(const Device& device, const StaticRoute& route,
                                                   const RouteSet& routes) const;
    std::string ownerName(IpAddress address) const;

    const Floodmap& m_map;
    OspfDomain m_ospf;
    // Announcements by router, filled on first use.
    std::unique_ptr<AnnouncementSlot[]> m_announcements;
    // The routers that announce external routes.
    std::vector<size_t> m_boundaryRouters;
    // Interface address -> router.
    std::unordered_map<uint32_t, size_t> m_owner;
};
