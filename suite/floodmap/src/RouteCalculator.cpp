#include "RouteCalculator.h"

#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "topomason/RoutingTable.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <set>

namespace {

constexpr uint16_t kOspfDistance = 110;
// A route of this distance is never believed, so never installed.
constexpr uint16_t kUntrustedDistance = 255;
constexpr uint64_t kUnreached = std::numeric_limits<uint64_t>::max();

uint64_t prefixKey(uint32_t dest, uint32_t mask) {
    return (uint64_t(dest) << 32) | mask;
}

// A first hop from the router being computed: its interface, the neighbour's address and the neighbour.
struct Hop {
    size_t interface;
    IpAddress address;
    size_t neighbour;
    friend bool operator==(const Hop&, const Hop&) = default;
};

void mergeHops(std::vector<Hop>& into, const std::vector<Hop>& from) {
    for (const Hop& h : from)
        if (std::find(into.begin(), into.end(), h) == into.end())
            into.push_back(h);
}

// The cheapest known way to a destination: its cost and every first hop that reaches it at that cost.
struct Reach {
    uint64_t cost = kUnreached;
    std::vector<Hop> hops;

    void consider(uint64_t viaCost, const std::vector<Hop>& via) {
        if (viaCost < cost) {
            cost = viaCost;
            hops = via;
        } else if (viaCost == cost) {
            mergeHops(hops, via);
        }
    }
};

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

// Offers the OSPF routes of root to dest/mask, one per first hop of reach (none when it is unreached).
void offerOspf(const std::vector<FloodNode>& nodes, size_t root, uint32_t dest, uint32_t mask,
               const Reach& reach, std::map<uint64_t, std::vector<RoutingTableEntry>>& routes) {
    std::vector<RoutingTableEntry> entries;
    for (const Hop& hop : reach.hops) {
        RoutingTableEntry e;
        e.destIp = IpAddress(dest);
        e.mask = mask;
        e.nextHopIp = hop.address;
        e.interfaceName = nodes[root].device->interfaces[hop.interface].name;
        e.adminDist = kOspfDistance;
        e.metric = static_cast<uint32_t>(std::min<uint64_t>(reach.cost, UINT32_MAX));
        e.algorithm = ZT_RA_OSPF;
        e.nextHopName = nodes[hop.neighbour].device->hostname;
        entries.push_back(std::move(e));
    }
    offer(routes, entries);
}

} // namespace

RouteCalculator::RouteCalculator(const Floodmap& map) : m_map(map) {
    const auto& nodes = map.nodes();
    for (size_t n = 0; n < nodes.size(); ++n)
        for (const Interface& itf : nodes[n].device->interfaces)
            if (itf.isUp())
                m_owner.emplace(itf.address.value(), n);
}

RoutingTable RouteCalculator::routingTable(size_t node) const {
    RouteSet routes;
    addConnected(node, routes);
    addOspf(node, routes);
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

void RouteCalculator::addOspf(size_t node, RouteSet& routes) const {
    const Device& device = *m_map.nodes()[node].device;
    std::set<uint32_t> areas;
    for (const Interface& itf : device.interfaces)
        if (auto area = device.ospfArea(itf))
            areas.insert(*area);
    for (uint32_t area : areas)
        addOspfArea(node, area, routes);
}

void RouteCalculator::addOspfArea(size_t root, uint32_t area, RouteSet& routes) const {
    const auto& nodes = m_map.nodes();
    std::vector<uint64_t> dist(nodes.size(), kUnreached);
    std::vector<std::vector<Hop>> hops(nodes.size());
    std::vector<Hop> direct;
    using Item = std::pair<uint64_t, size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    dist[root] = 0;
    queue.push({0, root});
    while (!queue.empty()) {
        auto [d, u] = queue.top();
        queue.pop();
        if (d > dist[u])
            continue;
        for (const FloodLink& link : nodes[u].links) {
            if (link.area != area)
                continue;
            const uint64_t nd = d + link.cost;
            const size_t v = link.toNode;
            if (u == root)
                direct.assign(1, Hop{link.fromInterface, link.neighbourAddress, v});
            const std::vector<Hop>& via = u == root ? direct : hops[u];
            if (nd < dist[v]) {
                dist[v] = nd;
                hops[v] = via;
                queue.push({nd, v});
            } else if (nd == dist[v]) {
                mergeHops(hops[v], via);
            }
        }
    }

    for (const Subnet& subnet : m_map.network()->subnets()) {
        if (std::any_of(subnet.members.begin(), subnet.members.end(),
                        [&](const Subnet::Member& m) { return m.device == root; }))
            continue; // connected
        Reach network;
        for (const Subnet::Member& m : subnet.members) {
            const Device& owner = *nodes[m.device].device;
            const Interface& itf = owner.interfaces[m.interface];
            if (dist[m.device] == kUnreached || owner.ospfArea(itf) != area)
                continue;
            const uint64_t cost = dist[m.device] + itf.effectiveOspfCost();
            if (!itf.isLoopback()) {
                network.consider(cost, hops[m.device]);
                continue;
            }
            Reach host; // a loopback is announced as its own host route
            host.consider(cost, hops[m.device]);
            offerOspf(nodes, root, itf.address.value(), 0xFFFFFFFFu, host, routes);
        }
        offerOspf(nodes, root, subnet.address.value(), subnet.mask, network, routes);
    }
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
