#pragma once

#include <parcelkeep/IObjectDataHolderFactory.h>

// The library's factory for the four documents of the block-wise download: "QueryCount",
// "BeginDownload", "EndDownload" and "DownloadPart" (names compared exactly).
class PARCELKEEP_API AsyncDownloadFactory final : public IObjectDataHolderFactory {
public:
    // Requests without a session identifier; null for any other name.
    ObjectRequest* CreateRequest(const std::string& name) override;
    // Responses with status 0 and an empty description; null for any other name.
    ObjectResponse* CreateResponse(const std::string& name) override;
};
