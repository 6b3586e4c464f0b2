#pragma once

// The user's choice in the update tip dialog.
enum tagDealCode {
    DEAL_LATER = 0,       // install later; also a dialog closed without a choice, and an ignored update
    DEAL_INSTALL_NOW = 1, // install now
    DEAL_IGNORE = 2,      // ignore this update (ShowUpdateTip discards the packs and answers DEAL_LATER)
};
