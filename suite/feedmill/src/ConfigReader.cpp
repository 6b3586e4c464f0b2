#include "ConfigReader.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Context { None, Interface, Ospf };

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

template <typename T> bool number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool contiguousMask(const std::string& text, uint32_t& mask) {
    IpAddress m;
    if (!IpAddress::parse(text, m) ||
        IpAddress::maskFromLength(IpAddress::getMaskLength(m.value())) != m.value())
        return false;
    mask = m.value();
    return true;
}

// "area 0" or "area 0.0.0.1".
bool area(const std::string& text, uint32_t& out) {
    IpAddress dotted;
    if (IpAddress::parse(text, dotted)) {
        out = dotted.value();
        return true;
    }
    return number(text, out);
}

// ip route PREFIX MASK {NEXTHOP | INTERFACE [NEXTHOP]} [DISTANCE]
bool staticRoute(const std::vector<std::string>& w, Device& device) {
    StaticRoute route;
    if (w.size() < 5 || !IpAddress::parse(w[2], route.prefix) || !contiguousMask(w[3], route.mask))
        return false;
    route.prefix = IpAddress(route.prefix.value() & route.mask);
    size_t next = 4;
    if (!IpAddress::parse(w[next], route.nextHop)) {
        route.interfaceName = w[next];
        if (next + 1 < w.size() && IpAddress::parse(w[next + 1], route.nextHop))
            ++next;
    }
    ++next;
    if (next < w.size()) {
        unsigned distance = 0;
        if (!number(w[next], distance) || distance < 1 || distance > 255 || next + 1 != w.size())
            return false;
        route.distance = static_cast<uint16_t>(distance);
    }
    device.staticRoutes.push_back(route);
    return true;
}

Interface& interfaceNamed(Device& device, const std::string& name) {
    for (Interface& itf : device.interfaces)
        if (itf.name == name)
            return itf;
    Interface& added = device.interfaces.emplace_back();
    added.name = name;
    return added;
}

bool interfaceLine(const std::vector<std::string>& w, Interface& itf) {
    if (w.size() == 4 && w[0] == "ip" && w[1] == "address") {
        if (!IpAddress::parse(w[2], itf.address) || !contiguousMask(w[3], itf.mask))
            return false;
        itf.hasAddress = true;
        return true;
    }
    if (w.size() == 3 && w[0] == "no" && w[1] == "ip" && w[2] == "address") {
        itf.hasAddress = false;
        return true;
    }
    if (w.size() == 1 && w[0] == "shutdown")
        return itf.shutdown = true;
    if (w.size() == 2 && w[0] == "no" && w[1] == "shutdown") {
        itf.shutdown = false;
        return true;
    }
    if (w.size() == 4 && w[0] == "ip" && w[1] == "ospf" && w[2] == "cost")
        return number(w[3], itf.ospfCost) && itf.ospfCost > 0;
    return false;
}

bool networkStatement(const std::vector<std::string>& w, Device& device) {
    OspfNetwork n;
    IpAddress wildcard;
    if (w.size() != 5 || w[3] != "area" || !IpAddress::parse(w[1], n.address) ||
        !IpAddress::parse(w[2], wildcard) || !area(w[4], n.area))
        return false;
    n.wildcard = wildcard.value();
    device.ospfNetworks.push_back(n);
    return true;
}

// area AREA range PREFIX MASK
bool areaRange(const std::vector<std::string>& w, Device& device) {
    OspfRange range;
    if (w.size() != 5 || w[2] != "range" || !area(w[1], range.area) ||
        !IpAddress::parse(w[3], range.prefix) || !contiguousMask(w[4], range.mask))
        return false;
    range.prefix = IpAddress(range.prefix.value() & range.mask);
    device.ospfRanges.push_back(range);
    return true;
}

// area AREA stub [no-summary] | area AREA nssa [no-summary] [default-information-originate] (the options in
// any order). The backbone cannot be either, and a line given again replaces the area's kind and options.
bool areaKind(const std::vector<std::string>& w, uint32_t areaId, Device& device) {
    OspfAreaSettings& settings = device.ospfAreaSettings[areaId];
    OspfAreaSettings parsed;
    parsed.defaultCost = settings.defaultCost;
    parsed.kind = w[2] == "stub" ? OspfAreaSettings::Kind::Stub : OspfAreaSettings::Kind::Nssa;
    for (size_t i = 3; i < w.size(); ++i) {
        if (w[i] == "no-summary" && !parsed.noSummary)
            parsed.noSummary = true;
        else if (w[i] == "default-information-originate" && parsed.kind == OspfAreaSettings::Kind::Nssa &&
                 !parsed.nssaDefaultOriginate)
            parsed.nssaDefaultOriginate = true;
        else
            return false;
    }
    if (areaId == 0)
        return false;
    settings = parsed;
    return true;
}

// area AREA range PREFIX MASK | area AREA stub ... | area AREA nssa ... | area AREA default-cost COST
bool areaLine(const std::vector<std::string>& w, Device& device) {
    constexpr uint32_t kMaxDefaultCost = 16777215;
    uint32_t areaId = 0;
    if (w.size() < 3 || !area(w[1], areaId))
        return false;
    if (w[2] == "range")
        return areaRange(w, device);
    if (w[2] == "stub" || w[2] == "nssa") {
        const bool known = device.ospfAreaSettings.count(areaId) != 0;
        if (areaKind(w, areaId, device))
            return true;
        if (!known) // a refused line leaves no trace
            device.ospfAreaSettings.erase(areaId);
        return false;
    }
    uint32_t cost = 0;
    if (w.size() == 4 && w[2] == "default-cost" && number(w[3], cost) && cost <= kMaxDefaultCost) {
        device.ospfAreaSettings[areaId].defaultCost = cost;
        return true;
    }
    return false;
}

// The options after "redistribute static|connected" or "default-information originate", in any order:
// [subnets] [always] [metric N] [metric-type 1|2]; `always` only for the default route, `subnets` only for
// the others.
bool redistribution(const std::vector<std::string>& w, size_t first, bool isDefault,
                    OspfRedistribution& out) {
    constexpr uint32_t kMaxMetric = 16777214;
    for (size_t i = first; i < w.size(); ++i) {
        if (w[i] == "subnets" && !isDefault) {
            out.subnets = true;
        } else if (w[i] == "always" && isDefault) {
            out.always = true;
        } else if (w[i] == "metric" && i + 1 < w.size()) {
            if (!number(w[++i], out.metric) || out.metric > kMaxMetric)
                return false;
        } else if (w[i] == "metric-type" && i + 1 < w.size()) {
            ++i;
            if (w[i] != "1" && w[i] != "2")
                return false;
            out.metricType = static_cast<uint8_t>(w[i][0] - '0');
        } else {
            return false;
        }
    }
    return true;
}

bool redistributeLine(const std::vector<std::string>& w, Device& device) {
    OspfRedistribution r;
    if (w.size() >= 2 && w[0] == "redistribute" && (w[1] == "static" || w[1] == "connected")) {
        if (!redistribution(w, 2, false, r))
            return false;
        (w[1] == "static" ? device.redistributeStatic : device.redistributeConnected) = r;
        return true;
    }
    if (w.size() >= 2 && w[0] == "default-information" && w[1] == "originate") {
        r.metric = 1;
        if (!redistribution(w, 2, true, r))
            return false;
        device.defaultOriginate = r;
        return true;
    }
    return false;
}

// passive-interface NAME | passive-interface default | no passive-interface NAME
bool passiveLine(const std::vector<std::string>& w, Device& device) {
    if (w.size() == 2 && w[0] == "passive-interface") {
        if (w[1] == "default") {
            device.passiveByDefault = true;
            device.activeInterfaces.clear();
        } else {
            device.passiveInterfaces.insert(w[1]);
            device.activeInterfaces.erase(w[1]);
        }
        return true;
    }
    if (w.size() == 3 && w[0] == "no" && w[1] == "passive-interface" && w[2] != "default") {
        device.passiveInterfaces.erase(w[2]);
        device.activeInterfaces.insert(w[2]);
        return true;
    }
    return false;
}

bool ospfLine(const std::vector<std::string>& w, Device& device) {
    if (w[0] == "network")
        return networkStatement(w, device);
    if (w[0] == "area")
        return areaLine(w, device);
    IpAddress routerId;
    if (w.size() == 2 && w[0] == "router-id" && IpAddress::parse(w[1], routerId)) {
        device.ospfConfiguredRouterId = routerId;
        return true;
    }
    if (w.size() == 2 && w[0] == "compatible" && w[1] == "rfc1583")
        return device.rfc1583Compatible = true;
    if (w.size() == 3 && w[0] == "no" && w[1] == "compatible" && w[2] == "rfc1583") {
        device.rfc1583Compatible = false;
        return true;
    }
    return redistributeLine(w, device) || passiveLine(w, device);
}

// Reads the next line (without its "\n") into line, holding at most maxLength characters; false at the end of
// the input. A longer line is skipped to its end and sets tooLong.
bool nextLine(std::istream& in, size_t maxLength, std::string& line, bool& tooLong) {
    line.resize(maxLength + 1);
    in.getline(line.data(), static_cast<std::streamsize>(line.size()));
    const std::streamsize extracted = in.gcount();
    tooLong = false;
    if (in.bad() || (in.eof() && extracted == 0))
        return false;
    if (in.fail()) { // the buffer filled before the line ended
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        tooLong = true;
    }
    line.resize(tooLong ? 0 : static_cast<size_t>(in.eof() ? extracted : extracted - 1));
    return true;
}

} // namespace

bool readConfiguration(std::istream& in, size_t maxLineLength, Device& device) {
    Context context = Context::None;
    Interface* current = nullptr;
    bool understood = false;
    std::string line;
    bool tooLong = false;
    while (nextLine(in, maxLineLength + 1, line, tooLong)) { // + 1: the "\r" of a "\r\n" line end
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (tooLong || line.size() > maxLineLength || line.find('\0') != std::string::npos)
            continue;
        const std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (indented) {
            if (context == Context::Interface)
                understood |= interfaceLine(w, *current);
            else if (context == Context::Ospf)
                understood |= ospfLine(w, device);
            continue;
        }
        context = Context::None;
        if (w.size() == 2 && w[0] == "hostname") {
            device.hostname = w[1];
            understood = true;
        } else if (w.size() == 2 && w[0] == "interface") {
            current = &interfaceNamed(device, w[1]);
            context = Context::Interface;
            understood = true;
        } else if (w.size() == 3 && w[0] == "router" && w[1] == "ospf") {
            device.ospfEnabled = true;
            context = Context::Ospf;
            understood = true;
        } else if (w.size() >= 2 && w[0] == "ip" && w[1] == "route") {
            understood |= staticRoute(w, device);
        }
    }
    return understood;
}
