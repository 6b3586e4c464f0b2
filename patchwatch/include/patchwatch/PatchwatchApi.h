#pragma once

// Marks the classes that libpatchwatch exports; everything else in the library stays hidden.
#define PATCHWATCH_API __attribute__((visibility("default")))
