#pragma once

#include "basalt/Pathname.h"

#include <cstddef>
#include <string>
#include <vector>

// The entries of a folder in listing order, without "." and ".." (empty for a file or a missing folder).
std::vector<Pathname> listEntries(const std::string& folder);

// The router key of a routing-table file name: the name up to its first "$", or the whole name.
std::string routerKey(const std::string& fileName);

// One case of a catalogue: the folder catalogue/group/name, at `position` (1, 2, ...) in listing order.
struct CatalogueCase {
    std::string group;
    std::string name;
    std::string path;
    size_t position = 0;
};

// The cases of a catalogue in listing order: every folder inside a folder of catalogueDir that holds
// "ConfigFile/", "RoutingTable/" or "SimulationRoutingTable/". Empty for a missing folder or one that holds
// no case.
std::vector<CatalogueCase> listCases(const std::string& catalogueDir);
