/*
 * Creates request and response objects by name through a process-wide list of factories. They are
 * asked in order of registration, starting with the built-in one that the constructor registers.
 * The first non-null object wins, and a plain ObjectRequest or ObjectResponse is made if none
 * answers. The caller owns the object returned.
 */
#include "parcelkeep/ObjectDataHolderFactoryRegistry.h"

#include <parcelkeep/AsyncDownloadFactory.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>

#include <basalt/CGlobalSet.h>

ObjectDataHolderFactoryRegistry* ObjectDataHolderFactoryRegistry::Instance() {
    static ObjectDataHolderFactoryRegistry registry;
    return &registry;
}

ObjectDataHolderFactoryRegistry::ObjectDataHolderFactoryRegistry()
    : builtInFactory(new AsyncDownloadFactory) {
    Register(builtInFactory);
}

ObjectDataHolderFactoryRegistry::~ObjectDataHolderFactoryRegistry() {
    delete builtInFactory;
    factories.clear();
}

// Keeps the bare pointer: a registered factory stays the caller's and must outlive its use here. A
// null is dropped, since the Create loops call through each entry.
void ObjectDataHolderFactoryRegistry::Register(IObjectDataHolderFactory* factory) {
    if (factory)
        factories.push_back(factory);
}

ObjectRequest* ObjectDataHolderFactoryRegistry::CreateRequest(const std::string& name) {
    ObjectRequest* request = nullptr;
    for (IObjectDataHolderFactory* factory : factories)
        if ((request = factory->CreateRequest(name)))
            break;
    if (!request)
        request = new ObjectRequest(name.c_str());
    // Set last, so it replaces a session that a factory has put in.
    request->SetSessionID(CGlobalSet::Instance()->GetSessionID());
    return request;
}

ObjectResponse* ObjectDataHolderFactoryRegistry::CreateResponse(const std::string& name) {
    ObjectResponse* response = nullptr;
    for (IObjectDataHolderFactory* factory : factories)
        if ((response = factory->CreateResponse(name)))
            break;
    if (!response)
        response = new ObjectResponse(name.c_str(), 0);
    return response;
}
