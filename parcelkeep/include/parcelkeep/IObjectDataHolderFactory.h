#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <string>

class ObjectRequest;
class ObjectResponse;

// Makes request and response documents for the names it handles. The registry never deletes a
// factory: a caller's factory stays the caller's and must outlive every later creation.
class PARCELKEEP_API IObjectDataHolderFactory {
public:
    // A new request for `name`, or null when this factory does not handle the name.
    virtual ObjectRequest* CreateRequest(const std::string& name) = 0;
    // A new response for `name`, or null when this factory does not handle the name.
    virtual ObjectResponse* CreateResponse(const std::string& name) = 0;

protected:
    ~IObjectDataHolderFactory() = default;
};
