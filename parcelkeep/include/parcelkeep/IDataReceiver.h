#pragma once

#include <parcelkeep/ParcelkeepApi.h>

#include <string>

struct DataReceiveContext;

// A receiver of objects, called by the receiving program's framework. The library declares Begin, End
// and Abort for that framework and neither implements nor calls them.
class PARCELKEEP_API IDataReceiver {
public:
    // Called by the framework before the first object of an exchange.
    virtual bool Begin(DataReceiveContext& context) = 0;
    // Handles one received object; false when it was not handled.
    virtual bool DoObject(const std::string& object, DataReceiveContext& context) = 0;
    // Called by the framework after the last object of an exchange.
    virtual bool End(DataReceiveContext& context) = 0;
    // Called by the framework when an exchange is abandoned.
    virtual void Abort(DataReceiveContext& context) = 0;

protected:
    ~IDataReceiver() = default;
};
