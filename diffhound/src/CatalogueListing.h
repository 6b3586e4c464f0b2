#pragma once

#include "basalt/Pathname.h"

#include <string>
#include <vector>

// The entries of a folder in listing order, without "." and ".." (empty for a file or a missing folder).
std::vector<Pathname> listEntries(const std::string& folder);

// The router key of a routing-table file name: the name up to its first "$", or the whole name.
std::string routerKey(const std::string& fileName);
