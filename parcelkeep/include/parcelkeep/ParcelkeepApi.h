#pragma once

// Marks the classes that libparcelkeep.so exports; everything else in the library stays hidden.
#define PARCELKEEP_API __attribute__((visibility("default")))
