#include "topomason/RoutingTable.h"

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

namespace {

// The columns of a routing-table file, in the order they are written.
enum Column { kAlg, kDestIp, kMask, kAdminDist, kMetric, kForward, kNextHopIp, kNextHop, kColumnCount };
constexpr std::array<std::string_view, kColumnCount> kColumnNames = {
    "ALG", "DestIP", "Mask", "AdminDist", "Metric", "Forward", "NextHopIP", "NextHop"};

struct AlgorithmName {
    ZT_RoutingAlgorithm algorithm;
    uint8_t flag;
    std::string_view name;
};
constexpr AlgorithmName kAlgorithmNames[] = {
    {ZT_RA_CONNECTED, 0, "Connected"}, {ZT_RA_STATIC, 0, "Static"},  {ZT_RA_OSPF, 0, "OSPF"},
    {ZT_RA_OSPF, 1, "OSPF IA"},        {ZT_RA_OSPF, 2, "OSPF E1"},   {ZT_RA_OSPF, 3, "OSPF E2"},
    {ZT_RA_OSPF, 4, "OSPF N1"},        {ZT_RA_OSPF, 5, "OSPF N2"},   {ZT_RA_RIP, 0, "RIP"},
    {ZT_RA_EIGRP, 0, "EIGRP"},         {ZT_RA_EIGRP, 1, "EIGRP EX"}, {ZT_RA_BGP, 0, "BGP"},
    {ZT_RA_ISIS, 0, "ISIS"},
};

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

template <typename T> bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Maps each column to its field position from a header line; nullopt when a column is missing.
std::optional<std::array<size_t, kColumnCount>> readHeader(std::string_view line) {
    std::array<size_t, kColumnCount> positions;
    positions.fill(SIZE_MAX);
    auto fields = splitTabs(line);
    for (size_t i = 0; i < fields.size(); ++i)
        for (size_t c = 0; c < kColumnCount; ++c)
            if (fields[i] == kColumnNames[c] && positions[c] == SIZE_MAX)
                positions[c] = i;
    for (size_t p : positions)
        if (p == SIZE_MAX)
            return std::nullopt;
    return positions;
}

std::optional<RoutingTableEntry> readRow(std::string_view line,
                                         const std::array<size_t, kColumnCount>& positions) {
    auto fields = splitTabs(line);
    for (size_t p : positions)
        if (p >= fields.size())
            return std::nullopt;
    auto field = [&](Column c) { return fields[positions[c]]; };
    RoutingTableEntry entry;
    IpAddress mask;
    if (!RoutingTable::GetAlgorithmTypeByName(field(kAlg), entry.algorithm, entry.flag) ||
        !IpAddress::parse(field(kDestIp), entry.destIp) || !IpAddress::parse(field(kMask), mask) ||
        !parseNumber(field(kAdminDist), entry.adminDist) || !parseNumber(field(kMetric), entry.metric))
        return std::nullopt;
    if (!field(kNextHopIp).empty() && !IpAddress::parse(field(kNextHopIp), entry.nextHopIp))
        return std::nullopt;
    entry.mask = mask.value();
    entry.interfaceName = field(kForward);
    entry.nextHopName = field(kNextHop);
    return entry;
}

// No route needs a longer line: a foreign file's endless line is skipped, never held whole.
constexpr std::streamsize kMaxLineLength = 64 * 1024;

enum class LineRead { Line, TooLong, End };

// Reads the next line (without its "\n") into buffer; a line longer than kMaxLineLength is skipped to its
// end.
LineRead nextLine(std::istream& in, std::vector<char>& buffer, std::string_view& line) {
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize extracted = in.gcount();
    if (in.bad() || (in.eof() && extracted == 0))
        return LineRead::End;
    if (in.fail()) { // the buffer filled before the line ended
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        return LineRead::TooLong;
    }
    line = std::string_view(buffer.data(), static_cast<size_t>(in.eof() ? extracted : extracted - 1));
    return LineRead::Line;
}

// The decimal text of every octet, worked out once.
struct OctetTexts {
    std::array<std::array<char, 3>, 256> digits;
    std::array<uint8_t, 256> lengths;
    OctetTexts() {
        for (unsigned v = 0; v < 256; ++v)
            lengths[v] =
                uint8_t(std::to_chars(digits[v].data(), digits[v].data() + 3, v).ptr - digits[v].data());
    }
};

// The longest text of a number, an address and an algorithm name in a row.
constexpr size_t kNumberText = 10, kAddressText = 15, kAlgorithmText = 9;

// Writes text at p; returns the end.
char* put(char* p, std::string_view text) {
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

// Writes an address in dotted-decimal form at p; returns the end.
char* putDotted(char* p, uint32_t address) {
    static const OctetTexts octets;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const uint32_t v = (address >> shift) & 0xFF;
        std::memcpy(p, octets.digits[v].data(), 3);
        p += octets.lengths[v];
        if (shift)
            *p++ = '.';
    }
    return p;
}

// Writes a number in decimal at p; returns the end.
char* putNumber(char* p, uint32_t value) {
    return std::to_chars(p, p + kNumberText, value).ptr;
}

// The display name of an algorithm and sub-type, "Unknown" for values outside the table.
std::string_view algorithmName(ZT_RoutingAlgorithm algorithm, uint8_t flag) {
    for (const AlgorithmName& a : kAlgorithmNames)
        if (a.algorithm == algorithm && a.flag == flag)
            return a.name;
    return "Unknown";
}

} // namespace

RoutingTable::RoutingTable(std::string routerKey) : m_routerKey(std::move(routerKey)) {}

RoutingTable::RoutingTable(std::string routerKey, std::vector<RoutingTableEntry> entries)
    : m_routerKey(std::move(routerKey)), m_entries(std::move(entries)) {}

bool RoutingTable::ReadRTData(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) // a folder, a pipe or a device holds no table
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::optional<std::array<size_t, kColumnCount>> positions;
    bool allRead = true;
    std::vector<char> buffer(kMaxLineLength + 1);
    std::string_view line;
    for (LineRead read; (read = nextLine(in, buffer, line)) != LineRead::End;) {
        if (read == LineRead::TooLong) {
            if (!positions)
                return false;
            allRead = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        if (!positions) {
            positions = readHeader(line);
            if (!positions)
                return false;
            continue;
        }
        if (auto entry = readRow(line, *positions))
            m_entries.push_back(std::move(*entry));
        else
            allRead = false;
    }
    return positions && allRead;
}

bool RoutingTable::WriteRTData(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    // One buffer per thread, kept from table to table (a flood writes thousands of tables of a megabyte),
    // made large enough for every row at once and then cut to what was written.
    thread_local std::string text;
    size_t bound = 128;
    for (const RoutingTableEntry& e : m_entries)
        bound += kAlgorithmText + 3 * kAddressText + 2 * kNumberText + e.interfaceName.size() +
                 e.nextHopName.size() + 9;
    text.resize(bound);
    char* p = text.data();
    for (size_t c = 0; c < kColumnCount; ++c)
        p = put(put(p, c ? "\t" : ""), kColumnNames[c]);
    p = put(p, "\r\n");
    for (const RoutingTableEntry& e : m_entries) {
        p = put(put(p, algorithmName(e.algorithm, e.flag)), "\t");
        p = put(putDotted(p, e.destIp.value()), "\t");
        p = put(putDotted(p, e.mask), "\t");
        p = put(putNumber(p, e.adminDist), "\t");
        p = put(putNumber(p, e.metric), "\t");
        p = put(put(p, e.interfaceName), "\t");
        p = put(putDotted(p, e.nextHopIp.value()), "\t");
        p = put(put(p, e.nextHopName), "\r\n");
    }
    out.write(text.data(), p - text.data());
    out.flush();
    return static_cast<bool>(out);
}

void RoutingTable::AddEntry(RoutingTableEntry entry) {
    m_entries.push_back(std::move(entry));
}

const RoutingTableEntry* RoutingTable::GetRTEntryByIndex(uint32_t index) const {
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

std::string RoutingTable::GetAlgorithmNameByType(ZT_RoutingAlgorithm algorithm, uint8_t flag) {
    return std::string(algorithmName(algorithm, flag));
}

bool RoutingTable::GetAlgorithmTypeByName(std::string_view name, ZT_RoutingAlgorithm& algorithm,
                                          uint8_t& flag) {
    for (const AlgorithmName& a : kAlgorithmNames)
        if (a.name == name) {
            algorithm = a.algorithm;
            flag = a.flag;
            return true;
        }
    return false;
}
