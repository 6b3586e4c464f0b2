/*
 * Holds the fixed table of symbol type codes and names and finds a record by a linear search on
 * its code. The pointer returned leads into the static table, so callers must not free it; a code
 * that is not in the table gives nullptr.
 */
#include "sketchery/SymbolInfo.h"

static_assert(sizeof(SYMBOLINFO) == 44, "type records are 44 bytes: code, then name");

const SYMBOLINFO gSymbolInfo[kSymbolTypeCount] = {
    {101, "Router"},
    {102, "Switch"},
    {103, "Multilayer Switch"},
    {104, "Hub"},
    {105, "Bridge"},
    {106, "Firewall"},
    {107, "VPN Gateway"},
    {108, "Load Balancer"},
    {109, "Wireless Access Point"},
    {110, "Wireless Controller"},
    {111, "Modem"},
    {112, "ATM Switch"},
    {113, "Frame Relay Switch"},
    {114, "Voice Gateway"},
    {115, "IP Phone"},
    {116, "Server"},
    {117, "Workstation"},
    {118, "Laptop"},
    {119, "Printer"},
    {120, "Storage Array"},
    {121, "Mainframe"},
    {122, "Terminal Server"},
    {123, "Cloud"},
    {124, "Other Device"},
};

const SYMBOLINFO* FindSymbolInfo(int nType) {
    for (const SYMBOLINFO& info : gSymbolInfo) {
        if (info.nType == nType) {
            return &info;
        }
    }
    return nullptr;
}
