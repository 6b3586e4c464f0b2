#include "feedmill/NetInfoGen.h"

#include "ConfigReader.h"
#include "stockroom/GlobalNetworkInfo.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The longest line read when the caller gives no limit: no configuration line comes near it.
constexpr size_t kNoLimitGiven = 64 * 1024;

std::unique_ptr<NetInfoGen>& instanceSlot() {
    static std::unique_ptr<NetInfoGen> instance;
    return instance;
}

} // namespace

NetInfoGen* NetInfoGen::Instance() {
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new NetInfoGen);
    return slot.get();
}

void NetInfoGen::Destroy() {
    instanceSlot().reset();
}

Device* NetInfoGen::ParseAndAddDevice(const std::string& path, Device* parent, int maxLineLength) {
    std::error_code ec;
    if (!m_gni || !std::filesystem::is_regular_file(path, ec))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return nullptr;
    Device device;
    if (!readConfiguration(in, maxLineLength > 0 ? size_t(maxLineLength) : kNoLimitGiven, device))
        return nullptr;
    m_configType = ConfigType::Ios;
    Device& added = m_gni->addDevice();
    added = std::move(device);
    added.configPath = path;
    added.parent = parent;
    return &added;
}
