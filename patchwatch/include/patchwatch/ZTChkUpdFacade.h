#pragma once

#include "patchwatch/IZTChkUpdNotifier.h"
#include "patchwatch/PatchwatchApi.h"
#include "patchwatch/tagDealCode.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

// Keeps an installation up to date from an update server. The host sets the update folder (settings
// files, downloaded and unpacked packs) and the target folder (the installation), both ending in "/",
// checks for new service packs in the background (CheckByThread) or blocking with the tip dialog
// (CheckByBlock), and later applies, discards or uninstalls them. Results are booleans; nothing throws.
// Messages go to the log4cpp category "dime" at info priority. While a background check runs, only
// IsChecking and Close may be called.
class PATCHWATCH_API ZTChkUpdFacade {
public:
    // Both folders default to "C:/" until set; idle, no listener.
    ZTChkUpdFacade();
    // Waits for a running background check (unless called from inside one of its callbacks).
    virtual ~ZTChkUpdFacade();
    // A facade owns its worker thread: it is not copied.
    ZTChkUpdFacade(const ZTChkUpdFacade&) = delete;
    ZTChkUpdFacade& operator=(const ZTChkUpdFacade&) = delete;

    // Replaces the update folder; the caller supplies the trailing "/".
    void SetUpdateDir(const std::string& dir);
    // Replaces the target folder (the installation); the caller supplies the trailing "/".
    void SetTargetDir(const std::string& dir);

    // Starts a background check that reports to `listener` (null keeps the listener given before);
    // `reportNoPacket` asks for NoNewPacket on failures and when nothing is new. True when the check was
    // started or one is running already (which is then left as it is); false when no thread can start.
    bool CheckByThread(IZTChkUpdNotifier* listener, bool reportNoPacket);
    // Checks, downloads and unpacks on this thread, then shows the tip dialog; `code` is the user's
    // choice (DEAL_LATER when nothing is shown). True when new packs were unpacked and shown.
    bool CheckByBlock(tagDealCode& code);
    // True while a background check runs (also inside its callbacks).
    bool IsChecking();
    // Waits without a time limit for the background check to end. Always true.
    bool Close();
    // Shows the tip dialog with `notes`; "Ignore Update" discards the packs and gives DEAL_LATER, as do
    // Esc and the close box.
    tagDealCode ShowUpdateTip(const std::string& notes);

    // Copies every waiting pack into the target folder, records what it created in
    // "uninstall_list.txt" and runs each pack's signed tiny tool. Always true.
    bool Update();
    // Removes what "uninstall_list.txt" names, then the list and the two server files.
    // False when the list cannot be opened.
    bool Uninstall();
    // Discards the waiting packs so that the next check offers them again. Always true.
    bool DeletePatch();
    // Runs "tiny_tool.exe" of the current folder when its signature matches the trusted publisher,
    // waits for it, and deletes it in every case.
    void ExecTinyTool();
    // The program to start after an update ("Zentrilo.exe" by default), cached once read. Only a plain
    // program name (no path, no arguments) of a file in the target folder is given; anything else is
    // refused, logged, and gives "".
    const char* GetStartExe();

protected:
    // The worker of a background check: check, download, unpack, tell the listener. Returns 0.
    int CheckAndDownload();
    // Lets go of the last worker's thread without waiting for it.
    void CloseThreadHandle();
    // Asks the server for new packs; true when some exist, with their index range in the outputs. When the
    // target's "conf/trusted_publisher.pub" holds a key, the server's update_server.ini is taken only with
    // that publisher's signature for its version folder, a Sequence not below the one accepted before and
    // an Expires time ahead.
    bool Check(int& firstPack, int& lastPack);
    // Downloads packs firstPack..lastPack until one fails or is refused; true when at least one arrived.
    // With a trusted key, a pack arrives only with that publisher's signature. A pack name that is not a
    // plain file name, names one of the update folder's own files or was applied before is refused before
    // it is requested; a pack longer or shorter than the list's Sp<n>Length, or without one longer than
    // max_pack_mb of update_local.ini (default 4096), is refused before it is read.
    bool Download(int firstPack, int lastPack);
    // Unpacks the downloaded packs and appends their notes; false when nothing was unpacked from pack 0.
    bool Unzip(int firstPack, std::string& notesText);
    // The pack folder of an archive: its name cut at the last "." (a leading "." does not count).
    std::string GetSpDir(const std::string& archiveName);
    // Reads and deletes the pack folder's "update_note.txt"; `note` is left alone when it is empty.
    void GetNoteText(const std::string& packFolder, std::string& note);
    // Moves the files of `source` into `destination` recursively, listing what it created.
    void CopySpDir(const std::string& source, const std::string& destination, std::FILE* uninstallList);
    // Empties and removes `folder` (only when its path is longer than 8 characters).
    void DeleteSpDir(const std::string& folder);
    // Kept for compatibility: copies nothing and returns false.
    bool copyDir(const std::string& source, const std::string& destination, bool overwrite);

    // False while a background check runs; written by the caller's thread and the worker.
    std::atomic<bool> idle{true};
    // The flag of the last CheckByThread: report failures and "nothing new" too.
    bool reportNoPacket = false;
    // The last background worker; kept after it ended until the next check, Close or the destructor.
    std::thread workerThread;
    // The host's listener, not owned.
    IZTChkUpdNotifier* notifier = nullptr;
    // GetStartExe's cache.
    std::string startExe;
    // The update folder and the target folder, each ending in "/".
    std::string updateDir;
    std::string targetDir;
    // Archive names of the packs the current check downloaded, in order.
    std::vector<std::string> downloadedPacks;

private:
    // Ends the worker without news: tells the listener when asked to, then becomes idle and logs `message`.
    void endWithoutNews(int reason, const char* message);
    // Sets idle unless a listener destroyed the facade inside its callback (static: no member call
    // is made on a destroyed facade).
    static void markIdle(ZTChkUpdFacade* facade);

    // Set by CheckByThread once the worker's handle is stored; the worker waits for it before it checks.
    std::atomic<bool> handleKept{false};
    // The installation's trusted publisher key, read when Update starts, and whether Update runs.
    std::string trustedPublisherKey;
    bool updating = false;
};
