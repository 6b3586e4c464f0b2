#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct CaseOutcome;

// Writes JUnit XML as CI systems read it: one test suite named `suiteName`, one test case per case (class
// name the group, name the case), one <failure> per differing router (its first route lines, then how many
// more the case summary holds), one <error> for a case that was not compared. Each shard's report stands
// alone.
void WriteJUnitReport(const std::vector<CaseOutcome>& outcomes, const std::string& suiteName,
                      std::ostream& out);
