/*
 * Builds the text of one differing route from the router's name, the prefix of one of its two
 * entries and a phrase for its kind.
 */
#include "RouterFindings.h"

namespace {

const char* howItDiffers(RouterFindings::Kind kind) {
    switch (kind) {
    case RouterFindings::Kind::OnlySimulation:
        return "only in the simulated table";
    case RouterFindings::Kind::OnlyLive:
        return "only in the live table";
    case RouterFindings::Kind::Different:
        return "differs";
    case RouterFindings::Kind::LoadBalanceSimulation:
        return "only in the simulated table (load balance)";
    case RouterFindings::Kind::LoadBalanceLive:
        return "only in the live table (load balance)";
    }
    return "";
}

} // namespace

std::string RouterFindings::Describe(const Route& route) const {
    // A one-sided route has an empty entry for the other table, so the prefix must come from the
    // filled one. A Different route shows the simulated entry's prefix.
    const bool live = route.kind == Kind::OnlyLive || route.kind == Kind::LoadBalanceLive;
    const RoutingTableEntry& entry = live ? route.live : route.simulation;
    return router + " " + entry.destIp.textForm() + "/" +
           std::to_string(IpAddress::getMaskLength(entry.mask)) + " " + howItDiffers(route.kind);
}
