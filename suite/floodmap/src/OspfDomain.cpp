/*
 * Works out OSPF routes in layers on top of tables that the constructor fills once. A query runs a
 * shortest path search in each area of the router, turns the distances into paths to networks and
 * boundary routers, and then adds what the reachable border routers summarise. Those summaries
 * come from the same steps run from the border router, so a query can lead to a non-backbone list,
 * that list to backbone lists, and there the recursion ends because they need intra-area routes
 * only. After construction the summary slots are the only state that changes, each filled under
 * its own once_flag.
 */
#include "OspfDomain.h"

#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"

#include <limits>
#include <queue>

namespace {

// Adding a cost to this value would wrap around to a small distance, so callers test for it before
// they add.
constexpr uint64_t kUnreached = std::numeric_limits<uint64_t>::max();

uint64_t networkKey(uint32_t dest, uint32_t mask) {
    return (uint64_t(dest) << 32) | mask;
}

OspfDest network(uint32_t dest, uint32_t mask) {
    return {false, networkKey(dest, mask)};
}

} // namespace

// The steps build on each other: areas give the border routers, those give the summary slots and
// translators, and the translators complete the boundary flags. Every table is indexed by node, in
// the order of the graph's nodes.
OspfDomain::OspfDomain(const Floodmap& map) : m_map(map) {
    const auto& nodes = map.nodes();
    m_areas.resize(nodes.size());
    m_interfaces.resize(nodes.size());
    m_boundary.resize(nodes.size());
    for (size_t n = 0; n < nodes.size(); ++n) {
        const Device& device = *nodes[n].device;
        for (const Interface& itf : device.interfaces) {
            // Interfaces without OSPF get an entry too, so that an interface index of the device
            // or of a subnet member fits this list as well.
            m_interfaces[n].push_back({device.ospfArea(itf), itf.effectiveOspfCost(), itf.isLoopback()});
            if (auto area = m_interfaces[n].back().area)
                m_areas[n].insert(*area);
        }
        if (isBorderRouter(n))
            m_borderRouters.push_back(n);
    }
    for (size_t b : m_borderRouters) {
        for (uint32_t area : m_areas[b]) {
            // Creating every slot now means the map's structure never changes later, so threads
            // can look slots up without a lock. The slot is built in place because a once_flag can
            // be neither copied nor moved.
            m_summaries.try_emplace({b, area});
            if (kindOf(b, area) != OspfAreaSettings::Kind::Nssa)
                continue;
            auto [it, fresh] = m_translators.try_emplace(area, b);
            // On equal router ids the border router with the lower node index stays the
            // translator, since only a strictly higher id replaces it.
            if (!fresh && nodes[b].device->ospfRouterId() > nodes[it->second].device->ospfRouterId())
                it->second = b;
        }
    }
    // Two passes over the map put the backbone pairs first, which key order would not do because
    // it sorts by router before area.
    for (const auto& [key, slot] : m_summaries)
        if (key.second == 0)
            m_summaryOrder.push_back(key);
    for (const auto& [key, slot] : m_summaries)
        if (key.second != 0)
            m_summaryOrder.push_back(key);
    for (size_t n = 0; n < nodes.size(); ++n)
        m_boundary[n] = !m_areas[n].empty() && nodes[n].device->redistributes();
    for (size_t b : m_borderRouters)
        for (uint32_t area : m_areas[b])
            if (kindOf(b, area) == OspfAreaSettings::Kind::Nssa &&
                nodes[b].device->areaSettings(area).nssaDefaultOriginate)
                m_boundary[b] = true;
    for (const auto& [area, translator] : m_translators)
        m_boundary[translator] = true;
    const auto& subnets = map.network()->subnets();
    for (size_t s = 0; s < subnets.size(); ++s) {
        // The set lists a subnet once per area however many members share that area; a subnet
        // whose members are in different areas is listed under each of them.
        std::set<uint32_t> areas;
        for (const Subnet::Member& m : subnets[s].members)
            if (auto area = m_interfaces[m.device][m.interface].area)
                areas.insert(*area);
        for (uint32_t area : areas)
            m_areaSubnets[area].push_back(s);
    }
}

// Reads only the router's own area set, which is why the constructor can call it as soon as that
// set is filled.
bool OspfDomain::isBorderRouter(size_t node) const {
    return m_areas[node].size() > 1 && m_areas[node].count(0);
}

OspfAreaSettings::Kind OspfDomain::kindOf(size_t node, uint32_t area) const {
    return m_map.nodes()[node].device->areaSettings(area).kind;
}

bool OspfDomain::hasNormalArea(size_t node) const {
    for (uint32_t area : m_areas[node])
        if (kindOf(node, area) == OspfAreaSettings::Kind::Normal)
            return true;
    return false;
}

bool OspfDomain::isTranslator(size_t node, uint32_t nssa) const {
    auto it = m_translators.find(nssa);
    return it != m_translators.end() && it->second == node;
}

// Interfaces outside the NSSA, or without OSPF, are passed over; if none is left, the result is a
// default-constructed address.
IpAddress OspfDomain::forwardingAddress(size_t node, uint32_t nssa) const {
    const Device& device = *m_map.nodes()[node].device;
    IpAddress loopback, any;
    for (size_t i = 0; i < device.interfaces.size(); ++i) {
        const InterfaceFacts& facts = m_interfaces[node][i];
        if (facts.area != nssa)
            continue;
        const IpAddress address = device.interfaces[i].address;
        any = std::max(any, address);
        if (facts.loopback)
            loopback = std::max(loopback, address);
    }
    return loopback.value() ? loopback : any;
}

// Looks at adjacencies rather than interfaces: an interface in area 0 with nobody to talk to does
// not count.
bool OspfDomain::hasBackboneNeighbour(size_t node) const {
    for (const FloodLink& link : m_map.nodes()[node].links)
        if (link.area == 0)
            return true;
    return false;
}

// Dijkstra's algorithm over the links of one area, carrying the set of first hops along with each
// distance. Nodes it cannot reach keep kUnreached and an empty hop list.
OspfDomain::AreaSpf OspfDomain::shortestPaths(size_t root, uint32_t area) const {
    const auto& nodes = m_map.nodes();
    AreaSpf spf{area, std::vector<uint64_t>(nodes.size(), kUnreached),
                std::vector<std::vector<Hop>>(nodes.size())};
    std::vector<Hop> direct;
    using Item = std::pair<uint64_t, size_t>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> queue;
    spf.dist[root] = 0;
    queue.push({0, root});
    while (!queue.empty()) {
        auto [d, u] = queue.top();
        queue.pop();
        // The queue has no decrease-key, so a node whose distance improved is still queued with
        // its old one; that entry is skipped here.
        if (d > spf.dist[u])
            continue;
        for (const FloodLink& link : nodes[u].links) {
            if (link.area != area)
                continue;
            const uint64_t nd = d + link.cost;
            const size_t v = link.toNode;
            if (u == root)
                direct.assign(1, Hop{link.fromInterface, link.neighbourAddress, v});
            // A link out of the root is itself the first hop; further out, a node passes on the
            // hops it was reached by.
            const std::vector<Hop>& via = u == root ? direct : spf.hops[u];
            if (nd < spf.dist[v]) {
                spf.dist[v] = nd;
                spf.hops[v] = via;
                queue.push({nd, v});
            } else if (nd == spf.dist[v]) {
                // Equal cost keeps both ways. With A and B each 10 from the root and C 5 beyond
                // either, C first gets distance 15 through A, and B's equal 15 then adds its hop.
                mergeHops(spf.hops[v], via);
            }
        }
    }
    return spf;
}

// Adds the area's networks and the boundary routers reached in it. A network costs the distance to
// a member plus that member's interface cost, and the cheapest members supply the hops. For the
// root's own subnet at cost 10 on both sides, the root offers 0 + 10 and its neighbour 10 + 10, so
// the root's entry wins.
void OspfDomain::addIntraArea(size_t root, const AreaSpf& spf, OspfRib& rib) const {
    const auto& nodes = m_map.nodes();
    const auto& subnets = m_map.network()->subnets();
    static const std::vector<size_t> kNone; // the model's subnets were never worked out
    const auto inArea = m_areaSubnets.find(spf.area);
    for (size_t s : inArea == m_areaSubnets.end() ? kNone : inArea->second) {
        const Subnet& subnet = subnets[s];
        OspfPath best{OspfType::Intra, kUnreached, 0, 1, spf.area, false, {}};
        for (const Subnet::Member& m : subnet.members) {
            const InterfaceFacts& itf = m_interfaces[m.device][m.interface];
            if (spf.dist[m.device] == kUnreached || itf.area != spf.area)
                continue;
            const uint64_t cost = spf.dist[m.device] + itf.cost;
            if (itf.loopback) { // announced as its own host route
                const IpAddress address = nodes[m.device].device->interfaces[m.interface].address;
                rib.consider(networkKey(address.value(), 0xFFFFFFFFu),
                             {OspfType::Intra, cost, 0, 1, spf.area, false, spf.hops[m.device]});
            } else if (cost < best.cost) {
                best.cost = cost;
                best.hops = spf.hops[m.device];
            } else if (cost == best.cost) {
                mergeHops(best.hops, spf.hops[m.device]);
            }
        }
        // Still unreached when the subnet has only loopbacks or unreachable members in this area,
        // and then it adds no network of its own.
        if (best.cost != kUnreached)
            rib.consider(networkKey(subnet.address.value(), subnet.mask), std::move(best));
    }
    for (size_t n = 0; n < nodes.size(); ++n)
        if (m_boundary[n] && n != root && spf.dist[n] != kUnreached)
            rib.considerRouter(n, {OspfType::Intra, spf.dist[n], 0, 1, spf.area, false, spf.hops[n]});
}

// A caller that passes spfs gets the search results back, one per area in area order, so that
// inter-area routes can be added without searching again.
OspfRib OspfDomain::intraAreaRoutes(size_t node, std::vector<AreaSpf>* spfs) const {
    OspfRib rib;
    rib.reserve(m_map.network()->subnets().size() + m_map.nodes().size()); // the networks, loopbacks included
    for (uint32_t area : m_areas[node]) {
        AreaSpf spf = shortestPaths(node, area);
        addIntraArea(node, spf, rib);
        if (spfs)
            spfs->push_back(std::move(spf));
    }
    return rib;
}

// Ranges are tried in configuration order and the first match wins, so overlapping ranges never
// both claim a network. The key's upper half is the destination and its lower half the mask.
int OspfDomain::coveringRange(size_t node, uint32_t area, uint64_t key) const {
    const auto& ranges = m_map.nodes()[node].device->ospfRanges;
    for (size_t r = 0; r < ranges.size(); ++r)
        if (ranges[r].area == area && ranges[r].covers(uint32_t(key >> 32), uint32_t(key)))
            return int(r);
    return -1;
}

std::vector<uint64_t> OspfDomain::rangeCosts(size_t node, const OspfRib& rib) const {
    const Device& device = *m_map.nodes()[node].device;
    std::vector<uint64_t> costs(device.ospfRanges.size(), 0);
    std::vector<bool> active(costs.size(), false);
    for (const auto& [key, path] : rib.networks()) {
        // Discard routes are stored as intra-area paths, so without this test a range would count
        // its own discard route when the costs are worked out again from a finished rib.
        if (path.discard || path.type != OspfType::Intra)
            continue;
        const int r = coveringRange(node, path.area, key);
        if (r < 0)
            continue;
        // Networks at cost 10 and 30 give the range cost 10 when rfc1583Compatible is set and 30
        // otherwise. The active flag makes the first network set the cost, as no cost is below the
        // initial 0.
        const bool better = device.rfc1583Compatible ? path.cost < costs[r] : path.cost > costs[r];
        if (!active[r] || better)
            costs[r] = path.cost;
        active[r] = true;
    }
    return costs;
}

void OspfDomain::addDiscardRoutes(size_t node, OspfRib& rib) const {
    const auto& ranges = m_map.nodes()[node].device->ospfRanges;
    const std::vector<uint64_t> costs = rangeCosts(node, rib);
    for (size_t r = 0; r < ranges.size(); ++r) {
        const uint64_t key = networkKey(ranges[r].prefix.value(), ranges[r].mask);
        if (costs[r] && !rib.find(key)) // a network of exactly the range's prefix keeps its own route
            rib.consider(key, {OspfType::Intra, costs[r], 0, 1, ranges[r].area, true, {}});
    }
}

OspfRib OspfDomain::internalRoutes(size_t node) const {
    std::vector<AreaSpf> spfs;
    OspfRib rib = intraAreaRoutes(node, &spfs);
    const bool border = isBorderRouter(node);
    // Done before any inter-area route is added, so the check for a network of exactly the range's
    // prefix sees intra-area networks only.
    if (border)
        addDiscardRoutes(node, rib);
    // A border router that works as one learns inter-area routes over the backbone only; without a neighbour
    // there it takes them from every area it is in.
    const bool backboneOnly = border && hasBackboneNeighbour(node);
    for (const AreaSpf& spf : spfs)
        if (!backboneOnly || spf.area == 0)
            addInterArea(node, spf, rib);
    return rib;
}

// The cost is the distance to the announcing border router plus the cost it announces, and the
// hops are those towards it: a border router 20 away that announces a network at 15 gives 35. The
// router's own summaries are left out, as is a path to itself as a boundary router.
void OspfDomain::addInterArea(size_t node, const AreaSpf& spf, OspfRib& rib) const {
    for (size_t from : m_borderRouters) {
        if (from == node || spf.dist[from] == kUnreached)
            continue;
        for (const auto& [dest, cost] : summaries(from, spf.area)) {
            OspfPath path{OspfType::Inter, spf.dist[from] + cost, 0, 1, spf.area, false, spf.hops[from]};
            if (!dest.router)
                rib.consider(dest.id, std::move(path));
            else if (dest.id != node)
                rib.considerRouter(dest.id, std::move(path));
        }
    }
}

// The slot exists for each border router reached in an area, since being reached there takes an
// interface in it. Threads that ask for the same list while it is being made wait for it, and the
// reference stays valid because slots are never removed.
const std::vector<OspfDomain::Summary>& OspfDomain::summaries(size_t border, uint32_t area) const {
    SummarySlot& slot = m_summaries.at({border, area});
    std::call_once(slot.once, [&] { slot.summaries = makeSummaries(border, area); });
    return slot.summaries;
}

std::vector<OspfDomain::Summary> OspfDomain::makeSummaries(size_t border, uint32_t area) const {
    const OspfAreaSettings settings = m_map.nodes()[border].device->areaSettings(area);
    // Into the backbone go intra-area routes only, so those summaries never wait on other summaries; a border
    // router without a backbone neighbour announces its intra-area routes only, everywhere.
    const bool intraOnly = area == 0 || !hasBackboneNeighbour(border);
    const OspfRib rib = intraOnly ? intraAreaRoutes(border, nullptr) : internalRoutes(border);
    std::vector<Summary> out;
    if (settings.kind != OspfAreaSettings::Kind::Normal) {
        // An NSSA whose summaries are not cut gets no default here, only the ordinary summaries
        // below. A normal area never enters this block, so its noSummary setting has no effect.
        const bool defaultSummary = settings.kind == OspfAreaSettings::Kind::Stub || settings.noSummary;
        if (defaultSummary)
            out.emplace_back(network(0, 0), settings.defaultCost);
        if (settings.noSummary)
            return out;
    }
    for (const auto& [key, path] : rib.networks()) {
        if (path.discard)
            continue;
        // Intra-area routes are not sent back into their own area. Inter-area routes need no such
        // test: the rib holds them only when the target is not the backbone, and they were then
        // learnt over the backbone.
        const bool announced =
            path.type == OspfType::Intra ? path.area != area : path.type == OspfType::Inter;
        if (announced && !(path.type == OspfType::Intra && coveringRange(border, path.area, key) >= 0))
            out.emplace_back(OspfDest{false, key}, path.cost);
    }
    const auto& ranges = m_map.nodes()[border].device->ospfRanges;
    const std::vector<uint64_t> costs = rangeCosts(border, rib);
    for (size_t r = 0; r < ranges.size(); ++r)
        if (costs[r] && ranges[r].area != area)
            out.emplace_back(network(ranges[r].prefix.value(), ranges[r].mask), costs[r]);
    if (settings.kind == OspfAreaSettings::Kind::Normal)
        addRouterSummaries(border, area, rib, out);
    return out;
}

// Announces how far the border router is from each boundary router it reaches through another
// area, so that routers in the target area can work out paths to them. The kind tested is that of
// the area the path runs through, as this border router has it configured.
void OspfDomain::addRouterSummaries(size_t border, uint32_t area, const OspfRib& rib,
                                    std::vector<Summary>& out) const {
    const bool rfc1583 = m_map.nodes()[border].device->rfc1583Compatible;
    for (size_t router : rib.routers()) {
        const OspfPath* path = rib.routerPath(router, rfc1583);
        // A boundary router reached through a stub area or NSSA announces nothing the domain can use.
        if (path && path->area != area && kindOf(border, path->area) == OspfAreaSettings::Kind::Normal)
            out.emplace_back(OspfDest{true, router}, path->cost);
    }
}
