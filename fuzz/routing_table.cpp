// Routing tables: a table read from any file compares equal with itself, and written and read again it
// holds the same routes, now without a row skipped.
#include "support/FuzzCheck.h"
#include "support/ScratchFolder.h"

#include <topomason/RTCmpElement.h>
#include <topomason/RoutingTable.h>
#include <topomason/RoutingTableCmp.h>

#include <cstdint>
#include <string>
#include <tuple>

namespace {

// Ties references, not copies, so the entry must outlive the tuple. A field added to
// RoutingTableEntry is compared only once it is listed here.
auto fieldsOf(const RoutingTableEntry& e) {
    return std::tie(e.destIp, e.mask, e.nextHopIp, e.interfaceName, e.adminDist, e.metric, e.algorithm,
                    e.flag, e.nextHopName);
}

// Both sides are the same table, so the comparison must yield one record per route, each with a
// flag of 0 and with both indexes inside the table.
void checkSelfComparison(const RoutingTable& table, uint32_t options) {
    const RTCmpElement side{&table, 0};
    RoutingTableCmp cmp(side, side);
    // Has to be set before CompareRT runs, so that the comparison takes place under these options.
    cmp.m_dwOptions = options;
    FUZZ_CHECK(cmp.CompareRT(true, nullptr), "a table does not compare with itself");
    for (const RTCmpRecord& record : cmp.m_results) {
        FUZZ_CHECK(record.dwFlag == 0, "a table differs from itself");
        FUZZ_CHECK(record.dwSimIndex < table.GetRTEntryCount(), "a record names no route");
        FUZZ_CHECK(record.dwLiveIndex < table.GetRTEntryCount(), "a record names no route");
    }
    FUZZ_CHECK(cmp.m_results.size() == table.GetRTEntryCount(), "a route was left out of the comparison");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string first = fuzzsupport::ScratchFolder() + "first$";
    const std::string second = fuzzsupport::ScratchFolder() + "second$";
    fuzzsupport::WriteFile(first, reinterpret_cast<const char*>(data), size);

    RoutingTable table("R1");
    // The result is ignored because a file may have rows that are skipped; the routes that were
    // kept form the table under test.
    table.ReadRTData(first);
    checkSelfComparison(table, 0);
    checkSelfComparison(table, RoutingTableCmp::kOptMplsCloud);

    FUZZ_CHECK(table.WriteRTData(second), "cannot write the table");
    RoutingTable again("R1");
    FUZZ_CHECK(again.ReadRTData(second), "a written table does not read back whole");
    // Makes index i valid in both tables for the loop below, which also requires that the routes
    // keep their order.
    FUZZ_CHECK(again.GetRTEntryCount() == table.GetRTEntryCount(), "a written table lost routes");
    for (uint32_t i = 0; i < table.GetRTEntryCount(); ++i)
        FUZZ_CHECK(fieldsOf(*again.GetRTEntryByIndex(i)) == fieldsOf(*table.GetRTEntryByIndex(i)),
                   "a written route reads back differently");
    return 0;
}
