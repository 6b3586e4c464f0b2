#pragma once

#include "testsupport/LoopbackServer.h"
#include "testsupport/ProxyEnvironment.h"

#include <parcelkeep/ObjectResponse.h>

#include <basalt/CGlobalSet.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace support {

// A response document as a gateway answers it.
inline std::string AnswerDocument(int status, const char* description,
                                  const std::vector<std::string>& items) {
    ObjectResponse response("Answer", status, description);
    response.Write(items, 1);
    return response.GetDataHolder();
}

// A test run in a fresh current folder (where "Sketchery.ini" is looked for), with no proxy in the
// environment and CGlobalSet pointing at a loopback gateway that the test fills in.
class GatewayFixture : public testing::Test {
protected:
    void SetUp() override {
        ClearProxyEnvironment();
        folder = std::filesystem::temp_directory_path() /
                 ("parcelkeep-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder);
        CGlobalSet::Instance()->SetServerAddress("127.0.0.1");
        CGlobalSet::Instance()->SetDefaultTimeout(10);
    }
    void TearDown() override {
        gateway.Stop();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(folder);
    }
    // Starts the gateway and makes it CGlobalSet's default port.
    void StartGateway() { CGlobalSet::Instance()->SetDefaultPort(gateway.Start()); }
    void WriteIni(const std::string& lines) {
        std::ofstream("Sketchery.ini", std::ios::binary) << "[InternetOption]\r\n" << lines;
    }

    LoopbackServer gateway;
    std::filesystem::path folder;
    std::filesystem::path previous;
};

} // namespace support
