#pragma once

#include <iosfwd>
#include <string>

// Runs a catalogue without a window and prints its summary to out: 0 when no case failed, 1 when a case
// failed or the catalogue could not be run (the reason goes to err).
int runCatalogueFromCommandLine(const std::string& catalogueDir, std::ostream& out, std::ostream& err);
