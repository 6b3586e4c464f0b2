/*
 * Maps each block-download name to the class that carries its extra header fields, or to the plain
 * base class where it has none. The result is a new object owned by the caller, or null for any
 * other name. BlockDownloadClient and BlockDownloadResponder cast by these same pairings, so a
 * changed class must change there too.
 */
#include "parcelkeep/AsyncDownloadFactory.h"

#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/QueryCountResponse.h>

ObjectRequest* AsyncDownloadFactory::CreateRequest(const std::string& name) {
    if (name == "QueryCount" || name == "BeginDownload")
        return new ObjectRequest(name.c_str());
    if (name == "EndDownload")
        return new EndDownloadRequest(name.c_str());
    if (name == "DownloadPart")
        return new DownloadPartRequest(name.c_str());
    return nullptr;
}

ObjectResponse* AsyncDownloadFactory::CreateResponse(const std::string& name) {
    if (name == "QueryCount")
        return new QueryCountResponse(name.c_str(), 0);
    if (name == "BeginDownload")
        return new BeginDownloadResponse(name.c_str(), 0);
    if (name == "EndDownload" || name == "DownloadPart")
        return new ObjectResponse(name.c_str(), 0);
    return nullptr;
}
