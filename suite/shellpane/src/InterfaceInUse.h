#pragma once

#include <string>

namespace shellpane {

// The interface in "show ip interface brief" output whose address is `address`, else the first one
// whose status and protocol are up; empty when there is none.
std::string InterfaceInUse(const std::string& brief, const std::string& address);

} // namespace shellpane
