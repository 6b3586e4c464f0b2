#pragma once

#include <string>
#include <utility>
#include <vector>

// The argument shapes a session window is opened with. All texts are narrow UTF-8 strings.
namespace shellpane {

// (user name, password).
using Login = std::pair<std::string, std::string>;
// (device address, login).
using Target = std::pair<std::string, Login>;
// (target of the proxy appliance, the appliance's session value).
using ProxyEntry = std::pair<Target, int>;
// The targets passed on the way to the device, first hop first; the last one is the device.
using HopList = std::vector<Target>;

} // namespace shellpane
