#pragma once

// Marks the classes that libbasalt.so exports; everything else in the library stays hidden.
#define BASALT_API __attribute__((visibility("default")))
