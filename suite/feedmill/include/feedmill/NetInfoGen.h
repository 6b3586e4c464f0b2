#pragma once

#include <string>

class GlobalNetworkInfo;
struct Device;

// The configuration parser: reads saved device configurations in the IOS-like text subset (see
// diffhound/README.md) and adds their devices to a network model.
class NetInfoGen {
public:
    // The configuration dialects the parser recognises.
    enum class ConfigType { Unknown, Ios };

    // The process-wide parser, created on first use and after Destroy.
    static NetInfoGen* Instance();
    // Releases the process-wide parser; the next Instance is a fresh one.
    static void Destroy();

    // Binds the parser to a model (nullptr unbinds); the model stays the caller's.
    void setGNI(GlobalNetworkInfo* gni) { m_gni = gni; }

    // Parses one configuration file and adds its device to the bound model (a context of parent when given).
    // Lines longer than maxLineLength (64 KiB when it is 0 or less; a long line is skipped without being
    // held) and lines it does not understand are skipped. Returns the device, or nullptr when no model is
    // bound, the file does not open, or it holds no configuration.
    Device* ParseAndAddDevice(const std::string& path, Device* parent, int maxLineLength);

    // The dialect of the configurations parsed since the last clearConfigType; Unknown before the first.
    ConfigType configType() const { return m_configType; }
    // Forgets the remembered dialect.
    void clearConfigType() { m_configType = ConfigType::Unknown; }

private:
    NetInfoGen() = default;

    GlobalNetworkInfo* m_gni = nullptr;
    ConfigType m_configType = ConfigType::Unknown;
};
