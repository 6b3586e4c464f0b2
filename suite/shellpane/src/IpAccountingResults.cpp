/*
 * Keeps one parsed accounting table per router. Save sorts the lines of a command's output into
 * rows and other lines and stores them under the router's name, where Find looks them up.
 * Highlight only records a choice and does not check that the router has a result.
 */
#include "shellpane/IpAccountingResults.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "tokenfen/ZtParserUtil.h"

namespace shellpane {
namespace {

using ztparser::TokenKind;

// Refuses a number too large for 64 bits instead of cutting it short; toRow then rejects the line.
std::optional<std::uint64_t> toCount(const std::string& digits) {
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// An entry line reads "<source> <destination> <packets> <bytes>".
std::optional<AccountingRow> toRow(const std::string& line) {
    auto tokens = ztparser::ZtParserUtil::tokenize(line);
    if (tokens.size() != 4 || tokens[0].kind != TokenKind::IPv4Address ||
        tokens[1].kind != TokenKind::IPv4Address || tokens[2].kind != TokenKind::Number ||
        tokens[3].kind != TokenKind::Number)
        return std::nullopt;
    auto packets = toCount(tokens[2].text);
    auto bytes = toCount(tokens[3].text);
    if (!packets || !bytes)
        return std::nullopt;
    return AccountingRow{tokens[0].text, tokens[1].text, *packets, *bytes};
}

bool isBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

} // namespace

void IpAccountingResults::Save(const std::string& router, const std::string& output) {
    RouterResult result{router, {}, {}};
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (isBlank(line))
            continue;
        // A line that does not parse as an entry, such as a heading, is kept as text rather than
        // lost.
        if (auto row = toRow(line))
            result.rows.push_back(*row);
        else
            result.otherLines.push_back(line);
    }
    // A new result replaces the router's earlier one in place, so names stay unique and keep their
    // order.
    for (RouterResult& existing : routers) {
        if (existing.router == router) {
            existing = std::move(result);
            return;
        }
    }
    routers.push_back(std::move(result));
}

void IpAccountingResults::Highlight(const std::string& router, const std::string& interfaceName) {
    highlightedRouter = router;
    highlightedInterface = interfaceName;
}

// The pointer refers to the stored entry, so do not hold it across a Save, which can overwrite
// that entry.
const RouterResult* IpAccountingResults::Find(const std::string& router) const {
    for (const RouterResult& result : routers)
        if (result.router == router)
            return &result;
    return nullptr;
}

} // namespace shellpane
