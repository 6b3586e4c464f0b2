#pragma once

#include <string>
#include <vector>

class CMarkup;

namespace parcelkeep {

// Writes the Body for a cursor whose main is the root: found or added, attributes Type then Store,
// one CDATA "Object" per item (`single` alone when it is not empty); main is the root afterwards.
int writeBody(CMarkup* xml, const std::string& single, const std::vector<std::string>& list, int objectType,
              const std::string& dataStoreId);

} // namespace parcelkeep
