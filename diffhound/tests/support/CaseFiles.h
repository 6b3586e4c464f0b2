#pragma once

#include "testsupport/TempFolder.h"

#include <filesystem>
#include <initializer_list>
#include <string>

using testsupport::TempFolder;

// One routing-table file row: algorithm, destination, mask, distance, metric, interface, next hop.
inline std::string row(const std::string& alg, const std::string& dest, const std::string& mask, int distance,
                       int metric, const std::string& itf, const std::string& nextHop = "0.0.0.0") {
    return alg + "\t" + dest + "\t" + mask + "\t" + std::to_string(distance) + "\t" + std::to_string(metric) +
           "\t" + itf + "\t" + nextHop + "\t\r\n";
}

// A routing-table file holding these rows.
inline std::string tableFile(std::initializer_list<std::string> rows) {
    std::string text = "ALG\tDestIP\tMask\tAdminDist\tMetric\tForward\tNextHopIP\tNextHop\r\n";
    for (const std::string& r : rows)
        text += r;
    return text;
}

// Writes a two-router OSPF case at casePath (relative to dir): the configurations of R1 and R2 and their live
// tables as the routers show them.
inline void writeTwoRouterCase(const TempFolder& dir, const std::string& casePath) {
    dir.Write(casePath + "/ConfigFile/r1.cfg", "hostname R1\n"
                                               "interface Gi0/0\n ip address 10.0.12.1 255.255.255.0\n"
                                               "interface Lo0\n ip address 1.1.1.1 255.255.255.255\n"
                                               "router ospf 1\n network 0.0.0.0 255.255.255.255 area 0\n");
    dir.Write(casePath + "/ConfigFile/r2.cfg", "hostname R2\n"
                                               "interface Gi0/0\n ip address 10.0.12.2 255.255.255.0\n"
                                               "interface Lo0\n ip address 2.2.2.2 255.255.255.255\n"
                                               "router ospf 1\n network 0.0.0.0 255.255.255.255 area 0\n");
    dir.Write(casePath + "/RoutingTable/R1$live.txt",
              tableFile({row("Connected", "1.1.1.1", "255.255.255.255", 0, 0, "Lo0"),
                         row("OSPF", "2.2.2.2", "255.255.255.255", 110, 2, "Gi0/0", "10.0.12.2"),
                         row("Connected", "10.0.12.0", "255.255.255.0", 0, 0, "Gi0/0")}));
    dir.Write(casePath + "/RoutingTable/R2$live.txt",
              tableFile({row("OSPF", "1.1.1.1", "255.255.255.255", 110, 2, "Gi0/0", "10.0.12.1"),
                         row("Connected", "2.2.2.2", "255.255.255.255", 0, 0, "Lo0"),
                         row("Connected", "10.0.12.0", "255.255.255.0", 0, 0, "Gi0/0")}));
}

// Copies samples/catalogue to `name` in dir and returns the copy's path.
inline std::string copySampleCatalogue(const TempFolder& dir, const std::string& name) {
    const std::string catalogue = dir.File(name);
    std::filesystem::copy(SUITE_SOURCE_DIR "/samples/catalogue", catalogue,
                          std::filesystem::copy_options::recursive);
    return catalogue;
}
