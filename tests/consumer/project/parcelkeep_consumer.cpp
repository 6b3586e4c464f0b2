// Wraps two items into a request, reads them back, checks Basalt's settings reach the registry and runs
// a sync job on a Workyard pool. Exits 0 when everything holds.
#include <parcelkeep/Parcelkeep.h>

#include <basalt/CGlobalSet.h>
#include <workyard/ThreadPool.h>

#include <cstdio>
#include <memory>

namespace {

// A download job that only counts its runs.
class CountingSync : public ZTSyncTask {
public:
    int downloads = 0;
    unsigned long Download(PoolStateNotify*, bool) override { return ++downloads; }
};

} // namespace

int main() {
    CGlobalSet::Instance()->SetSessionID("consumer-session");
    std::unique_ptr<ObjectRequest> request(ObjectRequest::Create("DownloadPart"));
    auto* part = dynamic_cast<DownloadPartRequest*>(request.get());
    if (!part || part->GetSessionID() != "consumer-session")
        return std::puts("registry did not make a DownloadPartRequest"), 1;
    part->SetTaskID("{T}");
    if (!part->Write(std::vector<std::string>{"a", "b ]]> c"}, 7))
        return std::puts("write failed"), 1;
    DownloadPartRequest reader(part->GetDataHolder());
    std::vector<std::string> items;
    if (!reader.Read(items) || items.size() != 2 || items[1] != "b ]]> c" || reader.GetTaskID() != "{T}")
        return std::puts("read back differs"), 1;
    CountingSync job;
    job.SetAsUploadMode(false);
    {
        ThreadPool pool(1);
        pool.Queue(&job);
    }
    if (job.downloads != 1)
        return std::puts("sync job did not run"), 1;
    std::puts("consumer: ok");
    return 0;
}
