/*
 * Groups the up interfaces of the bound model by network and hands the result back to it. The
 * single shared builder keeps its binding between calls, so a model must be unbound before it is
 * destroyed.
 */
#include "stockroom/NetInfoGen4Subnets.h"

#include "stockroom/GlobalNetworkInfo.h"

#include <map>

NetInfoGen4Subnets* NetInfoGen4Subnets::Instance() {
    static NetInfoGen4Subnets instance;
    return &instance;
}

void NetInfoGen4Subnets::UpdateAllSubnets() {
    if (!m_gni)
        return;
    std::map<std::pair<uint32_t, uint32_t>, Subnet> byNetwork;
    const auto& devices = m_gni->devices();
    for (size_t d = 0; d < devices.size(); ++d) {
        const auto& interfaces = devices[d]->interfaces;
        for (size_t i = 0; i < interfaces.size(); ++i) {
            const Interface& itf = interfaces[i];
            if (!itf.isUp())
                continue;
            uint32_t network = itf.address.value() & itf.mask;
            // The first interface on a network creates the entry; later ones only add a member.
            Subnet& subnet = byNetwork[{network, itf.mask}];
            subnet.address = IpAddress(network);
            subnet.mask = itf.mask;
            subnet.members.push_back({d, i});
        }
    }
    std::vector<Subnet> subnets;
    subnets.reserve(byNetwork.size());
    for (auto& [key, subnet] : byNetwork)
        subnets.push_back(std::move(subnet));
    m_gni->setSubnets(std::move(subnets));
}
