#pragma once

class GlobalNetworkInfo;

// Derives a model's subnets from the addresses of its devices' up interfaces.
class NetInfoGen4Subnets {
public:
    // The process-wide builder, created on first use.
    static NetInfoGen4Subnets* Instance();

    // Binds the builder to a model (nullptr unbinds); the model stays the caller's.
    void setGNI(GlobalNetworkInfo* gni) { m_gni = gni; }
    // Replaces the bound model's subnets: one per distinct network of an up interface, listing every up
    // interface on it. Does nothing when no model is bound.
    void UpdateAllSubnets();

private:
    GlobalNetworkInfo* m_gni = nullptr;
};
