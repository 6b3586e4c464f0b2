#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <string>
#include <vector>

class AsyncDownloadFactory;
class IObjectDataHolderFactory;
class ObjectRequest;
class ObjectResponse;

// The process-wide list of document factories, asked in registration order; the built-in
// AsyncDownloadFactory is always first. Register factories at start-up; creation may then run on
// several threads at once.
class PARCELKEEP_API ObjectDataHolderFactoryRegistry {
public:
    // The one registry, made on first use (thread-safe) and destroyed when the library is unloaded.
    static ObjectDataHolderFactoryRegistry* Instance();

    // Appends a caller's factory, asked after every factory before it; a null factory is ignored.
    void Register(IObjectDataHolderFactory* factory);
    // The first factory's request for `name`, else a plain request; its session identifier is always
    // CGlobalSet's current one. The caller deletes it.
    ObjectRequest* CreateRequest(const std::string& name);
    // The first factory's response for `name`, else a plain response with status 0. The caller deletes it.
    ObjectResponse* CreateResponse(const std::string& name);

private:
    ObjectDataHolderFactoryRegistry();
    ~ObjectDataHolderFactoryRegistry();
    ObjectDataHolderFactoryRegistry(const ObjectDataHolderFactoryRegistry&) = delete;
    ObjectDataHolderFactoryRegistry& operator=(const ObjectDataHolderFactoryRegistry&) = delete;

    std::vector<IObjectDataHolderFactory*> factories;
    AsyncDownloadFactory* builtInFactory;
};
