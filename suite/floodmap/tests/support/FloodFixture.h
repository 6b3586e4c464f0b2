#pragma once

#include "feedmill/NetInfoGen.h"
#include "floodmap/Floodmap.h"
#include "floodmap/FloodmapGenerator.h"
#include "stockroom/GlobalNetworkInfo.h"
#include "stockroom/NetInfoGen4Subnets.h"
#include "testsupport/TempFolder.h"
#include "topomason/RoutingTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <map>
#include <memory>
#include <string>
#include <vector>

using testsupport::TempFolder;

// Configurations by file name.
using Configs = std::map<std::string, std::string>;

// Every configuration of a folder, by file name.
inline Configs configsIn(const std::filesystem::path& folder) {
    Configs configs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        configs[entry.path().filename().string()] = testsupport::ReadFile(entry.path().string());
    return configs;
}

// A network model and its flood graph, loaded from configuration texts as a catalogue run loads a case.
class FloodFixture : public ::testing::Test {
protected:
    // Parses the configurations into a fresh model and builds its graph.
    void load(const Configs& configs) {
        m_graph.reset();
        m_gni = std::make_unique<GlobalNetworkInfo>();
        m_graph = std::make_unique<Floodmap>(m_gni.get());
        GlobalNetworkInfo& gni = *m_gni;
        NetInfoGen* gen = NetInfoGen::Instance();
        gen->setGNI(&gni);
        for (const auto& [name, text] : configs)
            gen->ParseAndAddDevice(dir.Write("ConfigFile/" + name, text), nullptr, 1000);
        NetInfoGen::Destroy();
        NetInfoGen4Subnets::Instance()->setGNI(&gni);
        NetInfoGen4Subnets::Instance()->UpdateAllSubnets();
        gni.postProcess(true);
        ASSERT_TRUE(FloodmapGenerator::Instance()->genFloodmap(m_graph.get()));
        FloodmapGenerator::Destroy();
    }

    // The graph of the last load.
    Floodmap& graph() const { return *m_graph; }

    // The routes of one router as "ALG dest/len [dist/metric] nexthop interface" lines.
    std::vector<std::string> routes(size_t node) const {
        RoutingTable table = graph().routingTable(node);
        std::vector<std::string> lines;
        for (uint32_t i = 0; i < table.GetRTEntryCount(); ++i) {
            const RoutingTableEntry& e = *table.GetRTEntryByIndex(i);
            lines.push_back(RoutingTable::GetAlgorithmNameByType(e.algorithm, e.flag) + " " +
                            e.destIp.textForm() + "/" + std::to_string(IpAddress::getMaskLength(e.mask)) +
                            " [" + std::to_string(e.adminDist) + "/" + std::to_string(e.metric) + "] " +
                            e.nextHopIp.textForm() + " " + e.interfaceName);
        }
        return lines;
    }

    // The routes of the router of this hostname (none when there is no such router).
    std::vector<std::string> routes(const std::string& hostname) const {
        for (size_t n = 0; n < graph().nodes().size(); ++n)
            if (graph().nodes()[n].device->hostname == hostname)
                return routes(n);
        ADD_FAILURE() << "no router " << hostname;
        return {};
    }

    // The routes of a router to one prefix ("10.0.0.0/24").
    std::vector<std::string> routesTo(const std::string& hostname, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : routes(hostname))
            if (line.find(" " + prefix + " ") != std::string::npos)
                out.push_back(line);
        return out;
    }

    TempFolder dir;

private:
    std::unique_ptr<GlobalNetworkInfo> m_gni;
    std::unique_ptr<Floodmap> m_graph;
};
