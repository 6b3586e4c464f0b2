#pragma once

#include <iosfwd>
#include <string>

// Runs a catalogue without a window (the summary files are written as the dialog writes them) and reports
// each case on out: equal, differs (with its differing routes) or not compared, ending with
// "K of N cases differ, M not compared". 0 when every case was compared and equal; 1 when a case differs,
// was not compared, or the catalogue summary cannot be written; 2 when the folder does not exist. Reasons
// go to err.
int runCatalogueFromCommandLine(const std::string& catalogueDir, std::ostream& out, std::ostream& err);
