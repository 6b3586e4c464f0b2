#include "OspfDomain.h"

#include "floodmap/Floodmap.h"
#include "stockroom/GlobalNetworkInfo.h"

#include <limits>
#include <queue>

namespace {

constexpr uint64_t kUnreached = std::numeric_limits<uint64_t>::max();

uint64_t networkKey(uint32_t dest, uint32_t mask) {
    return (uint64_t(dest) << 32) | mask;
}

OspfDest network(uint32_t dest, uint32_t mask) {
    return {false, networkKey(dest, mask)};
}

} // namespace

OspfDomain::OspfDomain(const Floodmap& map) : m_map(map) {
    const auto& nodes = map.nodes();
    m_areas.resize(nodes.size());
    m_interfaces.resize(nodes.size());
    m_boundary.resize(nodes.size());
    for (size_t n = 0; n < nodes.size(); ++n) {
        const Device& device = *nodes[n].device;
        for (const Interface& itf : device.interfaces) {
            m_interfaces[n].push_back({device.ospfArea(itf), itf.effectiveOspfCost(), itf.isLoopback()});
            if (auto area = m_interfaces[n].back().area)
                m_areas[n].insert(*area);
        }
        m_boundary[n] = device.redistributes() && !m_areas[n].empty();
        if (isBorderRouter(n))
            m_borderRouters.push_back(n);
    }
    const auto& subnets = map.network()->subnets();
    for (size_t s = 0; s < subnets.size(); ++s) {
        std::set<uint32_t> areas;
        for (const Subnet::Member& m : subnets[s].members)
            if (auto area = m_interfaces[m.device][m.interface].area)
                areas.insert(*area);
        for (uint32_t area : areas)
            m_areaSubnets[area].push_back(s);
    }
}

bool OspfDomain::isBorderRouter(size_t node) const {
    return m_areas[node].size() > 1 && m_areas[node].count(0);
}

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
        if (d > spf.dist[u])
            continue;
        for (const FloodLink& link : nodes[u].links) {
            if (link.area != area)
                continue;
            const uint64_t nd = d + link.cost;
            const size_t v = link.toNode;
            if (u == root)
                direct.assign(1, Hop{link.fromInterface, link.neighbourAddress, v});
            const std::vector<Hop>& via = u == root ? direct : spf.hops[u];
            if (nd < spf.dist[v]) {
                spf.dist[v] = nd;
                spf.hops[v] = via;
                queue.push({nd, v});
            } else if (nd == spf.dist[v]) {
                mergeHops(spf.hops[v], via);
            }
        }
    }
    return spf;
}

void OspfDomain::addIntraArea(size_t root, const AreaSpf& spf, OspfRib& rib) const {
    const auto& nodes = m_map.nodes();
    const auto& subnets = m_map.network()->subnets();
    static const std::vector<size_t> kNone; // the model's subnets were never worked out
    const auto inArea = m_areaSubnets.find(spf.area);
    for (size_t s : inArea == m_areaSubnets.end() ? kNone : inArea->second) {
        const Subnet& subnet = subnets[s];
        OspfPath best{OspfType::Intra, kUnreached, 0, spf.area, false, {}};
        for (const Subnet::Member& m : subnet.members) {
            const InterfaceFacts& itf = m_interfaces[m.device][m.interface];
            if (spf.dist[m.device] == kUnreached || itf.area != spf.area)
                continue;
            const uint64_t cost = spf.dist[m.device] + itf.cost;
            if (itf.loopback) { // announced as its own host route
                const IpAddress address = nodes[m.device].device->interfaces[m.interface].address;
                rib.consider(network(address.value(), 0xFFFFFFFFu),
                             {OspfType::Intra, cost, 0, spf.area, false, spf.hops[m.device]});
            } else if (cost < best.cost) {
                best.cost = cost;
                best.hops = spf.hops[m.device];
            } else if (cost == best.cost) {
                mergeHops(best.hops, spf.hops[m.device]);
            }
        }
        if (best.cost != kUnreached)
            rib.consider(network(subnet.address.value(), subnet.mask), std::move(best));
    }
    for (size_t n = 0; n < nodes.size(); ++n)
        if (m_boundary[n] && n != root && spf.dist[n] != kUnreached)
            rib.consider({true, n}, {OspfType::Intra, spf.dist[n], 0, spf.area, false, spf.hops[n]});
}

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
    for (const auto& [dest, path] : rib.paths()) {
        if (dest.router || path.discard || path.type != OspfType::Intra)
            continue;
        const int r = coveringRange(node, path.area, dest.id);
        if (r < 0)
            continue;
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
        const OspfDest dest = network(ranges[r].prefix.value(), ranges[r].mask);
        if (costs[r] && !rib.find(dest)) // a network of exactly the range's prefix keeps its own route
            rib.consider(dest, {OspfType::Intra, costs[r], 0, ranges[r].area, true, {}});
    }
}

OspfRib OspfDomain::internalRoutes(size_t node) const {
    std::vector<AreaSpf> spfs;
    OspfRib rib = intraAreaRoutes(node, &spfs);
    const bool border = isBorderRouter(node);
    if (border)
        addDiscardRoutes(node, rib);
    for (const AreaSpf& spf : spfs) {
        if (border && spf.area != 0)
            continue; // a border router learns inter-area routes over the backbone only
        for (size_t from : m_borderRouters) {
            if (from == node || spf.dist[from] == kUnreached)
                continue;
            for (const auto& [dest, cost] : summaries(from, spf.area))
                if (!(dest.router && dest.id == node))
                    rib.consider(
                        dest, {OspfType::Inter, spf.dist[from] + cost, 0, spf.area, false, spf.hops[from]});
        }
    }
    return rib;
}

const std::vector<OspfDomain::Summary>& OspfDomain::summaries(size_t border, uint32_t area) const {
    auto it = m_summaries.find({border, area});
    if (it == m_summaries.end())
        it = m_summaries.emplace(std::pair{border, area}, makeSummaries(border, area)).first;
    return it->second;
}

std::vector<OspfDomain::Summary> OspfDomain::makeSummaries(size_t border, uint32_t area) const {
    // Into the backbone go intra-area routes only, so those summaries never wait on other summaries.
    const OspfRib rib = area == 0 ? intraAreaRoutes(border, nullptr) : internalRoutes(border);
    std::vector<Summary> out;
    for (const auto& [dest, path] : rib.paths()) {
        if (path.discard)
            continue;
        const bool announced =
            path.type == OspfType::Intra ? path.area != area : path.type == OspfType::Inter && area != 0;
        if (!announced ||
            (path.type == OspfType::Intra && !dest.router && coveringRange(border, path.area, dest.id) >= 0))
            continue;
        out.emplace_back(dest, path.cost);
    }
    const auto& ranges = m_map.nodes()[border].device->ospfRanges;
    const std::vector<uint64_t> costs = rangeCosts(border, rib);
    for (size_t r = 0; r < ranges.size(); ++r)
        if (costs[r] && ranges[r].area != area)
            out.emplace_back(network(ranges[r].prefix.value(), ranges[r].mask), costs[r]);
    return out;
}
