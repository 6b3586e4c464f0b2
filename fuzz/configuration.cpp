// Device configurations: up to four configurations parsed into one model, post-processed and divided into
// subnets give unique names and subnets that hold exactly the up interfaces on their networks; the flood
// over the model gives every router a connected route for each of its up interfaces.
//
// Input: the configurations' texts, separated by NUL bytes.
#include "support/FuzzCheck.h"
#include "support/ScratchFolder.h"

#include <CaseNetwork.h>
#include <floodmap/Floodmap.h>
#include <stockroom/GlobalNetworkInfo.h>
#include <topomason/RoutingTable.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace {

// Bounds the files written for one input; text after the fourth piece is ignored.
constexpr int kMaxDevices = 4;

// Writes the configurations of one input into a configuration folder of their own, emptied first.
std::string writeConfigFolder(const std::string& input) {
    const std::string folder = fuzzsupport::ScratchFolder() + "ConfigFile/";
    std::error_code ec;
    // The folder's path is the same for every input, so an input with fewer pieces would otherwise
    // be loaded together with files left by an earlier one.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::size_t start = 0;
    // start may equal the size, so an empty input or a trailing NUL still gives an empty file. For
    // the three bytes "a", NUL, "b" the pieces begin at 0 and 2 and become R0.cfg and R1.cfg;
    // start is then 4, past the size, and the loop ends.
    for (int n = 0; n < kMaxDevices && start <= input.size(); ++n) {
        std::size_t end = input.find('\0', start);
        if (end == std::string::npos)
            end = input.size();
        fuzzsupport::WriteFile(folder + "R" + std::to_string(n) + ".cfg", input.data() + start, end - start);
        start = end + 1;
    }
    return folder;
}

void checkNames(const GlobalNetworkInfo& gni) {
    std::set<std::string> names;
    for (const auto& device : gni.devices()) {
        FUZZ_CHECK(!device->hostname.empty(), "a device has no name");
        FUZZ_CHECK(names.insert(device->hostname).second, "two devices share a name");
    }
}

// Checks each subnet's members first, then counts the up interfaces independently. The members are
// by then known to be distinct and up, so equal totals prove that no up interface was left out.
void checkSubnets(const GlobalNetworkInfo& gni) {
    std::set<std::pair<std::size_t, std::size_t>> members;
    for (std::size_t s = 0; s < gni.subnets().size(); ++s) {
        const Subnet& subnet = gni.subnets()[s];
        if (s > 0) {
            const Subnet& previous = gni.subnets()[s - 1];
            // The strict comparison of address and mask demands sorted order and uniqueness at
            // once: one address may appear with two masks, but the same pair may not appear twice.
            FUZZ_CHECK(std::pair(previous.address.value(), previous.mask) <
                           std::pair(subnet.address.value(), subnet.mask),
                       "subnets are out of order or repeated");
        }
        FUZZ_CHECK(!subnet.members.empty(), "a subnet has no interface");
        for (const Subnet::Member& m : subnet.members) {
            FUZZ_CHECK(m.device < gni.devices().size(), "a subnet names no device");
            const auto& interfaces = gni.devices()[m.device]->interfaces;
            FUZZ_CHECK(m.interface < interfaces.size(), "a subnet names no interface");
            const Interface& itf = interfaces[m.interface];
            FUZZ_CHECK(itf.isUp(), "a subnet holds an interface that is down");
            FUZZ_CHECK(itf.mask == subnet.mask && (itf.address.value() & itf.mask) == subnet.address.value(),
                       "a subnet holds an interface of another network");
            FUZZ_CHECK(members.insert({m.device, m.interface}).second, "an interface is in two subnets");
        }
    }
    std::size_t up = 0;
    for (const auto& device : gni.devices())
        for (const Interface& itf : device->interfaces)
            up += itf.isUp() ? 1 : 0;
    FUZZ_CHECK(members.size() == up, "an up interface is in no subnet");
}

// Matches on network and mask, not on the interface's name, so two up interfaces on one network
// can be satisfied by the same route.
bool hasConnectedRoute(const RoutingTable& table, const Interface& itf) {
    for (uint32_t i = 0; i < table.GetRTEntryCount(); ++i) {
        const RoutingTableEntry& e = *table.GetRTEntryByIndex(i);
        if (e.algorithm == ZT_RA_CONNECTED && e.mask == itf.mask &&
            e.destIp.value() == (itf.address.value() & itf.mask))
            return true;
    }
    return false;
}

void checkFlood(GlobalNetworkInfo& gni) {
    const std::unique_ptr<Floodmap> graph = buildFloodGraph(gni);
    // The loop below takes node n to be device n, and equal counts keep that index valid in both
    // lists.
    FUZZ_CHECK(graph->nodes().size() == gni.devices().size(), "the flood graph lost a router");
    for (std::size_t n = 0; n < graph->nodes().size(); ++n) {
        const RoutingTable table = graph->routingTable(n);
        for (const Interface& itf : gni.devices()[n]->interfaces)
            if (itf.isUp())
                FUZZ_CHECK(hasConnectedRoute(table, itf), "an up interface has no connected route");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A new model for each input, so no device or subnet carries over from the one before.
    GlobalNetworkInfo gni;
    loadCaseNetwork(writeConfigFolder(std::string(reinterpret_cast<const char*>(data), size)), gni);
    checkNames(gni);
    checkSubnets(gni);
    checkFlood(gni);
    return 0;
}
