#include "RouteCalculator.h"

#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "topomason/RoutingTable.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint16_t kOspfDistance = 110;
// A route of this distance is never believed, so never installed.
constexpr uint16_t kUntrustedDistance = 255;
// The interface of a border router's discard routes.
constexpr const char* kDiscardInterface = "Null0";

uint64_t prefixKey(uint32_t dest, uint32_t mask) {
    return (uint64_t(dest) << 32) | mask;
}

bool sameRoute(const RoutingTableEntry& a, const RoutingTableEntry& b) {
    return a.nextHopIp == b.nextHopIp && a.interfaceName == b.interfaceName;
}

// Keeps the candidates when they beat the routes held for their prefix (lower distance, then lower metric);
// adds them as equal-cost paths when they tie.
void offer(std::map<uint64_t, std::vector<RoutingTableEntry>>& routes,
           const std::vector<RoutingTableEntry>& candidates) {
    if (candidates.empty())
        return;
    const RoutingTableEntry& c = candidates.front();
    auto& held = routes[prefixKey(c.destIp.value(), c.mask)];
    if (held.empty() || c.adminDist < held.front().adminDist ||
        (c.adminDist == held.front().adminDist && c.metric < held.front().metric)) {
        held = candidates;
        return;
    }
    if (c.adminDist != held.front().adminDist || c.metric != held.front().metric)
        return;
    for (const RoutingTableEntry& e : candidates)
        if (std::none_of(held.begin(), held.end(),
                         [&](const RoutingTableEntry& h) { return sameRoute(h, e); }))
            held.push_back(e);
}

// Offers the OSPF route of root to the network key along path: one entry per first hop, or the discard route
// out of Null0. A path without hops leads to the router's own network and is not offered.
void offerOspf(const std::vector<FloodNode>& nodes, size_t root, uint64_t key, const OspfPath& path,
               std::map<uint64_t, std::vector<RoutingTableEntry>>& routes) {
    RoutingTableEntry e;
    e.destIp = IpAddress(uint32_t(key >> 32));
    e.mask = uint32_t(key);
    e.adminDist = kOspfDistance;
    e.metric = static_cast<uint32_t>(std::min<uint64_t>(path.cost, UINT32_MAX));
    e.algorithm = ZT_RA_OSPF;
    e.flag = static_cast<uint8_t>(path.type);
    if (path.discard) {
        e.interfaceName = kDiscardInterface;
        offer(routes, {e});
        return;
    }
    std::vector<RoutingTableEntry> entries;
    for (const Hop& hop : path.hops) {
        e.nextHopIp = hop.address;
        e.interfaceName = nodes[root].device->interfaces[hop.interface].name;
        e.nextHopName = nodes[hop.neighbour].device->hostname;
        entries.push_back(e);
    }
    offer(routes, entries);
}

// True for a network a redistribution without `subnets` announces: its prefix is no longer than its class's.
bool classful(uint32_t dest, uint32_t mask) {
    const int length = IpAddress::getMaskLength(mask);
    const uint32_t first = dest >> 24;
    const int classLength = first < 128 ? 8 : first < 192 ? 16 : first < 224 ? 24 : 32;
    return length <= classLength;
}

// True when the connected route's interface runs OSPF: its network is announced inside OSPF already.
bool runsOspf(const Device& device, const RoutingTableEntry& connected) {
    const Interface* itf = device.findInterface(connected.interfaceName);
    return itf && device.ospfArea(*itf);
}

} // namespace

RouteCalculator::RouteCalculator(const Floodmap& map) : m_map(map), m_ospf(map) {
    const auto& nodes = map.nodes();
    for (size_t n = 0; n < nodes.size(); ++n)
        for (const Interface& itf : nodes[n].device->interfaces)
            if (itf.isUp())
                m_owner.emplace(itf.address.value(), n);
}

RoutingTable RouteCalculator::routingTable(size_t node) const {
    RouteSet routes;
    addConnected(node, routes);
    OspfRib rib = m_ospf.internalRoutes(node);
    addExternals(rib);
    addOspf(node, rib, routes);
    addStatics(node, routes);
    RoutingTable table(m_map.nodes()[node].device->hostname);
    for (auto& [key, entries] : routes) {
        std::sort(entries.begin(), entries.end(), [](const RoutingTableEntry& a, const RoutingTableEntry& b) {
            return std::tie(a.nextHopIp, a.interfaceName) < std::tie(b.nextHopIp, b.interfaceName);
        });
        for (RoutingTableEntry& e : entries)
            table.AddEntry(std::move(e));
    }
    return table;
}

void RouteCalculator::addConnected(size_t node, RouteSet& routes) const {
    for (const Interface& itf : m_map.nodes()[node].device->interfaces) {
        if (!itf.isUp())
            continue;
        RoutingTableEntry e;
        e.destIp = IpAddress(itf.address.value() & itf.mask);
        e.mask = itf.mask;
        e.interfaceName = itf.name;
        e.algorithm = ZT_RA_CONNECTED;
        offer(routes, {e});
    }
}

void RouteCalculator::addOspf(size_t node, const OspfRib& rib, RouteSet& routes) const {
    for (const auto& [dest, path] : rib.paths())
        if (!dest.router)
            offerOspf(m_map.nodes(), node, dest.id, path, routes);
}

void RouteCalculator::addExternals(OspfRib& rib) const {
    std::vector<std::pair<size_t, OspfPath>> boundaryRouters; // taken first: the loop below adds to rib
    for (const auto& [dest, path] : rib.paths())
        if (dest.router)
            boundaryRouters.emplace_back(dest.id, path);
    for (const auto& [boundary, toBoundary] : boundaryRouters) {
        for (const External& x : announcements(boundary)) {
            OspfPath path{x.type, x.metric, 0, toBoundary.area, false, toBoundary.hops};
            if (x.type == OspfType::External1)
                path.cost += toBoundary.cost;
            else
                path.tie = toBoundary.cost;
            rib.consider({false, x.key}, std::move(path));
        }
    }
}

const std::vector<RouteCalculator::External>& RouteCalculator::announcements(size_t node) const {
    auto it = m_announcements.find(node);
    if (it == m_announcements.end())
        it = m_announcements.emplace(node, makeAnnouncements(node)).first;
    return it->second;
}

std::vector<RouteCalculator::External> RouteCalculator::makeAnnouncements(size_t node) const {
    const Device& device = *m_map.nodes()[node].device;
    RouteSet routes;
    addConnected(node, routes);
    addOspf(node, m_ospf.internalRoutes(node), routes);
    addStatics(node, routes);
    std::vector<External> out;
    auto announce = [&](uint64_t key, const OspfRedistribution& r) {
        out.push_back({key, r.metric, r.metricType == 1 ? OspfType::External1 : OspfType::External2});
    };
    bool ownDefault = false;
    for (const auto& [key, entries] : routes) {
        const RoutingTableEntry& e = entries.front();
        if (key == 0) { // the default route goes out only by default-information originate
            ownDefault = e.algorithm != ZT_RA_OSPF;
            continue;
        }
        const OspfRedistribution* source = nullptr;
        if (e.algorithm == ZT_RA_STATIC && device.redistributeStatic)
            source = &*device.redistributeStatic;
        else if (e.algorithm == ZT_RA_CONNECTED && device.redistributeConnected && !runsOspf(device, e))
            source = &*device.redistributeConnected;
        if (source && (source->subnets || classful(e.destIp.value(), e.mask)))
            announce(key, *source);
    }
    if (device.defaultOriginate && (device.defaultOriginate->always || ownDefault))
        announce(0, *device.defaultOriginate);
    return out;
}

void RouteCalculator::addStatics(size_t node, RouteSet& routes) const {
    const Device& device = *m_map.nodes()[node].device;
    std::vector<bool> done(device.staticRoutes.size(), false);
    // A next hop may resolve through another static route, so repeat until no further route resolves.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t k = 0; k < device.staticRoutes.size(); ++k) {
            if (done[k] || device.staticRoutes[k].distance >= kUntrustedDistance)
                continue;
            if (auto entry = resolveStatic(device, device.staticRoutes[k], routes)) {
                offer(routes, {*entry});
                done[k] = changed = true;
            }
        }
    }
    settleStatics(device, routes);
}

void RouteCalculator::settleStatics(const Device& device, RouteSet& routes) const {
    // A route resolved early may have matched a shorter prefix than the finished table holds (a more specific
    // static route came in later): move each one to the interface of its longest match until none moves. Each
    // pass copies interfaces along the chains of recursion, so a pass per route is the most it can take.
    for (size_t pass = 0; pass <= device.staticRoutes.size(); ++pass) {
        bool moved = false;
        for (const StaticRoute& route : device.staticRoutes) {
            if (!route.interfaceName.empty())
                continue; // leaves by its own interface
            const uint64_t own = prefixKey(route.prefix.value(), route.mask);
            auto held = routes.find(own);
            const RoutingTableEntry* via = longestMatch(route.nextHop, own, routes);
            if (held == routes.end() || !via)
                continue;
            for (RoutingTableEntry& e : held->second)
                if (e.algorithm == ZT_RA_STATIC && e.nextHopIp == route.nextHop &&
                    e.interfaceName != via->interfaceName) {
                    e.interfaceName = via->interfaceName;
                    moved = true;
                }
        }
        if (!moved)
            return;
    }
}

const RoutingTableEntry* RouteCalculator::longestMatch(IpAddress address, uint64_t exclude,
                                                       const RouteSet& routes) {
    const RoutingTableEntry* best = nullptr;
    for (const auto& [key, entries] : routes) {
        const RoutingTableEntry& r = entries.front();
        if (key != exclude && (address.value() & r.mask) == r.destIp.value() &&
            (!best || r.mask > best->mask))
            best = &r;
    }
    return best;
}

std::optional<RoutingTableEntry>
RouteCalculator::resolveStatic(const Device& device, const StaticRoute& route, const RouteSet& routes) const {
    RoutingTableEntry e;
    e.destIp = route.prefix;
    e.mask = route.mask;
    e.nextHopIp = route.nextHop;
    e.adminDist = route.distance;
    e.algorithm = ZT_RA_STATIC;
    if (!route.interfaceName.empty()) {
        const Interface* itf = device.findInterface(route.interfaceName);
        if (!itf || !itf->isUp())
            return std::nullopt;
        e.interfaceName = itf->name;
    } else {
        const RoutingTableEntry* via =
            longestMatch(route.nextHop, prefixKey(route.prefix.value(), route.mask), routes);
        if (!via)
            return std::nullopt;
        e.interfaceName = via->interfaceName;
    }
    e.nextHopName = ownerName(route.nextHop);
    return e;
}

std::string RouteCalculator::ownerName(IpAddress address) const {
    auto it = m_owner.find(address.value());
    return it == m_owner.end() ? std::string() : m_map.nodes()[it->second].device->hostname;
}
