#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace shellpane {

// One accounting entry of a router: traffic from source to destination.
struct AccountingRow {
    std::string source;
    std::string destination;
    std::uint64_t packets = 0;
    std::uint64_t bytes = 0;

    bool operator==(const AccountingRow&) const = default;
};

// What was collected from one router: the entries recognised in its output and every other non-blank line.
struct RouterResult {
    std::string router;
    std::vector<AccountingRow> rows;
    std::vector<std::string> otherLines;
};

// The state of an IP accounting run that the accounting dialog shows: the collected results per router
// in the order the routers first reported, the highlighted router and interface, and whether the run is
// complete. Entries are recognised with the parser resources; without them every line stays plain text.
class IpAccountingResults {
public:
    // Stores `output` as the router's collected result, replacing an earlier one of the same router.
    void Save(const std::string& router, const std::string& output);
    // Marks the router and interface being worked on; either may be empty.
    void Highlight(const std::string& router, const std::string& interfaceName);
    // Marks the run complete.
    void Complete() { complete = true; }

    const std::vector<RouterResult>& Routers() const { return routers; }
    // The router's result, or null when it has reported nothing.
    const RouterResult* Find(const std::string& router) const;
    const std::string& HighlightedRouter() const { return highlightedRouter; }
    const std::string& HighlightedInterface() const { return highlightedInterface; }
    bool IsComplete() const { return complete; }

private:
    std::vector<RouterResult> routers;
    std::string highlightedRouter;
    std::string highlightedInterface;
    bool complete = false;
};

} // namespace shellpane
