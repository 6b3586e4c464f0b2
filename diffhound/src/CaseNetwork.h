#pragma once

#include <memory>
#include <string>

class Floodmap;
class GlobalNetworkInfo;

// Fills an empty network model from the saved configurations of one folder, as a case is loaded: every entry
// of the folder in listing order is parsed and its device added, then the subnets are worked out and the
// model is finished for flooding. The parser and the subnet builder are bound to the model only meanwhile
// and the parser is released at the end, so the next model starts from fresh ones. A file that is no
// configuration adds no device.
void loadCaseNetwork(const std::string& configFolder, GlobalNetworkInfo& model);

// The flood graph of a loaded model, filled by the graph generator (released again afterwards); the model
// must outlive the graph.
std::unique_ptr<Floodmap> buildFloodGraph(GlobalNetworkInfo& model);
