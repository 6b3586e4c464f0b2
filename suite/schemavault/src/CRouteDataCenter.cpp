/*
 * Takes the interface-name bit from RoutingTableCmp, narrowed to 16 bits.
 */
#include "schemavault/CRouteDataCenter.h"

#include "topomason/RoutingTableCmp.h"

uint16_t CRouteDataCenter::GetEqualLogic16Bit() {
    return static_cast<uint16_t>(RoutingTableCmp::kDiffInterface);
}
