#pragma once

#include "stockroom/Device.h"

#include <istream>

// Reads one configuration in the IOS-like subset into a device; false when nothing in it was understood.
bool readConfiguration(std::istream& in, size_t maxLineLength, Device& device);
