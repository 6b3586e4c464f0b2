#pragma once

// Every public header of Parcelkeep.
#include <parcelkeep/AsyncDownloadFactory.h>
#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/BlockDownloadResponder.h>
#include <parcelkeep/DataReceiveContext.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/HttpRequestClient.h>
#include <parcelkeep/IDataReceiver.h>
#include <parcelkeep/IObjectDataHolderFactory.h>
#include <parcelkeep/ObjectData.h>
#include <parcelkeep/ObjectDataHolder.h>
#include <parcelkeep/ObjectDataHolderFactoryRegistry.h>
#include <parcelkeep/ObjectRequest.h>
#include <parcelkeep/ObjectResponse.h>
#include <parcelkeep/QueryCountResponse.h>
#include <parcelkeep/UploadAndDownloadController.h>
#include <parcelkeep/ZTSyncTask.h>
