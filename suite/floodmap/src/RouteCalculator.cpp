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

// Collects the OSPF route of root to the network key along path: one entry per first hop, or the discard
// route out of Null0. A path without hops leads to the router's own network and is not collected.
void addOspfPath(const std::vector<FloodNode>& nodes, size_t root, uint64_t key, const OspfPath& path,
                 RouteSet& routes) {
    RoutingTableEntry e;
    e.destIp = IpAddress(uint32_t(key >> 32));
    e.mask = uint32_t(key);
    e.adminDist = kOspfDistance;
    e.metric = static_cast<uint32_t>(std::min<uint64_t>(path.cost, UINT32_MAX));
    e.algorithm = ZT_RA_OSPF;
    e.flag = static_cast<uint8_t>(path.type);
    if (path.discard) {
        e.interfaceName = kDiscardInterface;
        routes.add(std::move(e));
        return;
    }
    for (const Hop& hop : path.hops) {
        e.nextHopIp = hop.address;
        e.interfaceName = nodes[root].device->interfaces[hop.interface].name;
        e.nextHopName = nodes[hop.neighbour].device->hostname;
        routes.add(e);
    }
}

// The metric of the default route a border router announces into an NSSA.
constexpr uint32_t kDefaultMetric = 1;
// How external routes rank when all else ties (see OspfPath::lsaRank).
constexpr uint8_t kTranslated = 0;
constexpr uint8_t kDomainWide = 1;
constexpr uint8_t kUntranslated = 2;

OspfType nssaTypeOf(OspfType type) {
    return type == OspfType::External1 ? OspfType::Nssa1 : OspfType::Nssa2;
}

// The path of an external route of a metric and type reached along `reach` (to its boundary router or its
// forwarding address): type 1 adds the cost of reach to the metric, type 2 keeps it to break ties.
OspfPath externalPath(uint32_t metric, OspfType type, const OspfPath& reach, uint8_t rank) {
    OspfPath path{type, metric, 0, rank, reach.area, false, reach.hops};
    if (type == OspfType::External1 || type == OspfType::Nssa1)
        path.cost += reach.cost;
    else
        path.tie = reach.cost;
    return path;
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

RouteCalculator::RouteCalculator(const Floodmap& map)
    : m_map(map), m_ospf(map), m_announcements(new AnnouncementSlot[map.nodes().size()]) {
    const auto& nodes = map.nodes();
    for (size_t n = 0; n < nodes.size(); ++n)
        if (m_ospf.isBoundaryRouter(n))
            m_boundaryRouters.push_back(n);
    for (size_t n = 0; n < nodes.size(); ++n)
        for (const Interface& itf : nodes[n].device->interfaces)
            if (itf.isUp())
                m_owner.emplace(itf.address.value(), n);
}

void RouteCalculator::prepareSharedWork(size_t index) const {
    if (index < m_ospf.summaryListCount())
        m_ospf.prepareSummaryList(index);
    else
        announcements(m_boundaryRouters[index - m_ospf.summaryListCount()]);
}

RoutingTable RouteCalculator::routingTable(size_t node) const {
    RouteSet routes;
    addConnected(node, routes);
    OspfRib rib = m_ospf.internalRoutes(node);
    addExternals(node, rib);
    addOspf(node, rib, routes);
    routes.settle();
    addStatics(node, routes);
    std::vector<RoutingTableEntry>& entries = routes.entries();
    // The routes of one prefix in next-hop order.
    for (auto first = entries.begin(); first != entries.end();) {
        const auto last = std::find_if(first, entries.end(), [&](const RoutingTableEntry& e) {
            return RouteSet::keyOf(e) != RouteSet::keyOf(*first);
        });
        std::sort(first, last, [](const RoutingTableEntry& a, const RoutingTableEntry& b) {
            return std::tie(a.nextHopIp, a.interfaceName) < std::tie(b.nextHopIp, b.interfaceName);
        });
        first = last;
    }
    return RoutingTable(m_map.nodes()[node].device->hostname, std::move(entries));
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
        routes.add(std::move(e));
    }
}

void RouteCalculator::addOspf(size_t node, const OspfRib& rib, RouteSet& routes) const {
    for (const auto& [key, path] : rib.networks())
        addOspfPath(m_map.nodes(), node, key, path, routes);
}

void RouteCalculator::addExternals(size_t node, OspfRib& rib) const {
    // Worked out against the internal routes alone, then added.
    std::vector<OspfPath> paths;
    std::vector<uint64_t> keys;
    const bool rfc1583 = m_map.nodes()[node].device->rfc1583Compatible;
    const bool domainWide = m_ospf.hasNormalArea(node); // stub areas and NSSAs see no domain-wide externals
    for (size_t boundary : m_boundaryRouters) {
        if (boundary == node)
            continue;
        const OspfPath* reach = domainWide ? rib.routerPath(boundary, rfc1583) : nullptr;
        if (reach && m_ospf.hasNormalArea(boundary))
            for (const External& x : announcements(boundary)) {
                paths.push_back(externalPath(x.metric, x.type, *reach, kDomainWide));
                keys.push_back(x.key);
            }
        for (uint32_t area : m_ospf.areas(boundary)) {
            if (m_ospf.kindOf(boundary, area) != OspfAreaSettings::Kind::Nssa)
                continue;
            if (m_ospf.areas(node).count(area) && m_ospf.kindOf(node, area) == OspfAreaSettings::Kind::Nssa)
                addNssaExternals(boundary, area, paths, keys, rib);
            if (reach && m_ospf.isTranslator(boundary, area))
                addTranslatedExternals(node, boundary, area, paths, keys, rib);
        }
    }
    for (size_t i = 0; i < paths.size(); ++i)
        rib.consider(keys[i], std::move(paths[i]));
}

void RouteCalculator::addNssaExternals(size_t boundary, uint32_t nssa, std::vector<OspfPath>& paths,
                                       std::vector<uint64_t>& keys, const OspfRib& rib) const {
    const OspfPath* toBoundary = rib.routerPath(boundary, nssa);
    if (!toBoundary)
        return;
    // A border router's own NSSA routes carry no forwarding address, so nobody translates them.
    const bool border = m_ospf.isBorderRouter(boundary);
    const OspfPath* reach = toBoundary;
    if (!border) {
        reach = rib.internalRouteTo(m_ospf.forwardingAddress(boundary, nssa).value(), &nssa);
        if (!reach)
            return;
    }
    const uint8_t rank = border ? kUntranslated : kTranslated;
    auto add = [&](uint64_t key, uint32_t metric, OspfType type) {
        OspfPath path = externalPath(metric, nssaTypeOf(type), *reach, rank);
        if (path.hops.empty()) // the forwarding address is on one of node's own networks
            path.hops = toBoundary->hops;
        paths.push_back(std::move(path));
        keys.push_back(key);
    };
    for (const External& x : announcements(boundary))
        add(x.key, x.metric, x.type);
    if (border && m_map.nodes()[boundary].device->areaSettings(nssa).nssaDefaultOriginate)
        add(0, kDefaultMetric, OspfType::External2);
}

void RouteCalculator::addTranslatedExternals(size_t node, size_t translator, uint32_t nssa,
                                             std::vector<OspfPath>& paths, std::vector<uint64_t>& keys,
                                             const OspfRib& rib) const {
    const OspfPath* toTranslator = rib.routerPath(translator, m_map.nodes()[node].device->rfc1583Compatible);
    for (size_t origin : m_boundaryRouters) {
        if (origin == node || m_ospf.isBorderRouter(origin) || !m_ospf.areas(origin).count(nssa) ||
            m_ospf.kindOf(origin, nssa) != OspfAreaSettings::Kind::Nssa)
            continue;
        const OspfPath* reach = rib.internalRouteTo(m_ospf.forwardingAddress(origin, nssa).value(), nullptr);
        if (!reach)
            continue;
        for (const External& x : announcements(origin)) {
            if (x.key == 0) // an NSSA's default route stays inside it
                continue;
            OspfPath path = externalPath(x.metric, x.type, *reach, kDomainWide);
            if (path.hops.empty())
                path.hops = toTranslator->hops;
            paths.push_back(std::move(path));
            keys.push_back(x.key);
        }
    }
}

const std::vector<RouteCalculator::External>& RouteCalculator::announcements(size_t node) const {
    AnnouncementSlot& slot = m_announcements[node];
    std::call_once(slot.once, [&] { slot.externals = makeAnnouncements(node); });
    return slot.externals;
}

std::vector<RouteCalculator::External> RouteCalculator::makeAnnouncements(size_t node) const {
    const Device& device = *m_map.nodes()[node].device;
    RouteSet routes;
    addConnected(node, routes);
    addOspf(node, m_ospf.internalRoutes(node), routes);
    routes.settle();
    addStatics(node, routes);
    std::vector<External> out;
    auto announce = [&](uint64_t key, const OspfRedistribution& r) {
        out.push_back({key, r.metric, r.metricType == 1 ? OspfType::External1 : OspfType::External2});
    };
    bool ownDefault = false;
    const std::vector<RoutingTableEntry>& entries = routes.entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const RoutingTableEntry& e = entries[i];
        const uint64_t key = RouteSet::keyOf(e);
        if (i > 0 && RouteSet::keyOf(entries[i - 1]) == key)
            continue;   // the first route of each prefix speaks for it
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
                routes.offer({*entry});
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
            const std::span<RoutingTableEntry> held = routes.find(own);
            const RoutingTableEntry* via = longestMatch(route.nextHop, own, routes);
            if (held.empty() || !via)
                continue;
            for (RoutingTableEntry& e : held)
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
    for (int length = 32; length >= 0; --length) {
        const uint32_t mask = IpAddress::maskFromLength(length);
        const uint64_t key = prefixKey(address.value() & mask, mask);
        if (key == exclude)
            continue;
        if (const auto held = routes.find(key); !held.empty())
            return &held.front();
    }
    return nullptr;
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
