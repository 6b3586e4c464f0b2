/*
 * Checks how names turn into request and response objects through the shared factory registry. The
 * tests cover the types made for the download names, the order in which registered factories are
 * asked, and first use from several threads. The registry and CGlobalSet are shared by the whole
 * process, so what a test sets or registers there outlasts it; each test that looks at the session
 * identifier sets it first.
 */
#include <parcelkeep/AsyncDownloadFactory.h>
#include <parcelkeep/BeginDownloadResponse.h>
#include <parcelkeep/DownloadPartRequest.h>
#include <parcelkeep/EndDownloadRequest.h>
#include <parcelkeep/ObjectDataHolderFactoryRegistry.h>
#include <parcelkeep/QueryCountResponse.h>

#include <basalt/CGlobalSet.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <typeinfo>

namespace {

// A caller's factory that answers every name it is asked for and remembers the names.
class RecordingFactory final : public IObjectDataHolderFactory {
public:
    std::vector<std::string> asked;
    ObjectRequest* CreateRequest(const std::string& name) override {
        // Noted before the decision, so asked also lists the names this factory goes on to refuse.
        asked.push_back(name);
        // Makes an object for names that start with "Mine" and returns null for others, which
        // hands the name to the next factory. The session given here differs from the global one
        // so that a test can see it being replaced.
        return name.rfind("Mine", 0) == 0 ? new ObjectRequest(name.c_str(), "factory-session") : nullptr;
    }
    ObjectResponse* CreateResponse(const std::string& name) override {
        asked.push_back(name);
        return name.rfind("Mine", 0) == 0 ? new ObjectResponse(name.c_str(), -254) : nullptr;
    }
};

TEST(FactoryRegistryTest, BuiltInFactoryMakesTheDownloadDocuments) {
    CGlobalSet::Instance()->SetSessionID("current-session");
    const struct {
        const char* name;
        // Held by reference because type_info objects can't be copied.
        const std::type_info& request;
        const std::type_info& response;
    } table[] = {
        {"QueryCount", typeid(ObjectRequest), typeid(QueryCountResponse)},
        {"BeginDownload", typeid(ObjectRequest), typeid(BeginDownloadResponse)},
        {"EndDownload", typeid(EndDownloadRequest), typeid(ObjectResponse)},
        {"DownloadPart", typeid(DownloadPartRequest), typeid(ObjectResponse)},
        {"downloadpart", typeid(ObjectRequest), typeid(ObjectResponse)},
        {"Unknown", typeid(ObjectRequest), typeid(ObjectResponse)},
    };
    for (const auto& row : table) {
        std::unique_ptr<ObjectRequest> request(ObjectRequest::Create(row.name));
        std::unique_ptr<ObjectResponse> response(ObjectResponse::Create(row.name));
        // Through a reference to a polymorphic class, typeid gives the type of the actual object
        // and not the declared one.
        const ObjectRequest& made = *request;
        const ObjectResponse& answer = *response;
        // The name match is exact: "DownloadPart" gives a DownloadPartRequest, while
        // "downloadpart" falls through to a plain ObjectRequest that still carries the name as
        // asked.
        EXPECT_EQ(typeid(made), row.request) << row.name;
        EXPECT_EQ(typeid(answer), row.response) << row.name;
        EXPECT_EQ(request->GetName(), row.name);
        EXPECT_EQ(request->GetSessionID(), "current-session");
        EXPECT_EQ(response->GetName(), row.name);
        EXPECT_EQ(response->GetStatus(), 0);
        EXPECT_EQ(response->GetStatusMsg(), "");
    }
}

TEST(FactoryRegistryTest, CallersFactoryIsAskedAfterTheBuiltInOne) {
    // Static because the registry keeps bare pointers and lives on after this test, where locals
    // would leave it with dangling ones.
    static RecordingFactory factory, later; // must outlive every creation
    ObjectDataHolderFactoryRegistry::Instance()->Register(&factory);
    // A null has to be ignored: if it were stored, creating "Other" below would call through it on
    // the way to the next factory.
    ObjectDataHolderFactoryRegistry::Instance()->Register(nullptr);
    ObjectDataHolderFactoryRegistry::Instance()->Register(&later);
    CGlobalSet::Instance()->SetSessionID("global");

    // The built-in factory makes this one, so neither recorder sees the name.
    std::unique_ptr<ObjectResponse> count(ObjectResponse::Create("QueryCount"));
    std::unique_ptr<ObjectRequest> mine(ObjectRequest::Create("MineOwn"));
    std::unique_ptr<ObjectResponse> mineAnswer(ObjectResponse::Create("MineOwn"));
    // Both recorders refuse this name, and the registry falls back to a plain request.
    std::unique_ptr<ObjectRequest> other(ObjectRequest::Create("Other"));

    const ObjectResponse& counted = *count;
    EXPECT_EQ(typeid(counted), typeid(QueryCountResponse));
    // "MineOwn" appears twice, once for the request and once for the response.
    EXPECT_EQ(factory.asked, (std::vector<std::string>{"MineOwn", "MineOwn", "Other"}))
        << "never asked for a name the built-in factory makes";
    EXPECT_EQ(later.asked, std::vector<std::string>{"Other"})
        << "asked only when every earlier factory refused";
    EXPECT_EQ(mine->GetSessionID(), "global") << "the registry's session identifier replaces the factory's";
    // The status chosen by the factory is kept: the registry adjusts requests by setting the
    // session, but returns a factory's response as it is.
    EXPECT_EQ(mineAnswer->GetStatus(), -254);
    EXPECT_EQ(other->GetName(), "Other");
}

TEST(FactoryRegistryTest, FirstUseFromSeveralThreadsMakesOneRegistry) {
    std::vector<std::thread> threads;
    std::vector<ObjectDataHolderFactoryRegistry*> seen(8);
    // Each thread writes its own slot of seen, which was sized beforehand, so no lock is needed; i
    // is captured by value because the loop goes on changing it.
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&seen, i] {
            seen[i] = ObjectDataHolderFactoryRegistry::Instance();
            // Alternates two names, 50 of each for a thread, so that creation runs side by side
            // with the first call of Instance in other threads.
            for (int n = 0; n < 100; ++n)
                delete ObjectResponse::Create(n % 2 ? "DownloadPart" : "QueryCount");
        });
    for (auto& t : threads)
        t.join();
    // Equal pointers in all eight slots mean that the static registry was constructed once.
    for (auto* registry : seen)
        EXPECT_EQ(registry, seen[0]);
}

} // namespace
