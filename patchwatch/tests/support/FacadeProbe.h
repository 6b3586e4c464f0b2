#pragma once

#include "patchwatch/ZTChkUpdFacade.h"

namespace testsupport {

// Opens the facade's protected operations and fields to the tests.
class FacadeProbe : public ZTChkUpdFacade {
public:
    using ZTChkUpdFacade::Check;
    using ZTChkUpdFacade::copyDir;
    using ZTChkUpdFacade::CopySpDir;
    using ZTChkUpdFacade::DeleteSpDir;
    using ZTChkUpdFacade::Download;
    using ZTChkUpdFacade::downloadedPacks;
    using ZTChkUpdFacade::GetNoteText;
    using ZTChkUpdFacade::GetSpDir;
    using ZTChkUpdFacade::notifier;
    using ZTChkUpdFacade::reportNoPacket;
    using ZTChkUpdFacade::Unzip;
};

} // namespace testsupport
