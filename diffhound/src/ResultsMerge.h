#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Combines the JSON results of the shards of one catalogue run (every shard K/N once, each run to its end)
// into outFile, with the cases in catalogue order and the totals of a whole run, and prints
// "K of N cases differ, M not compared" on out. 0 when every case is equal, 1 when one is not, 2 (naming
// the file on err, writing nothing) when a shard cannot be read, is no diffhound result, was interrupted,
// or the shards do not make up one whole run; 1 when outFile cannot be written.
int MergeResults(const std::string& outFile, const std::vector<std::string>& shardFiles, std::ostream& out,
                 std::ostream& err);
