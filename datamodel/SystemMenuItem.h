#pragma once
// One entry of a menu of the Game (title, world-map and option menus): whether it
// is offered and its text. The Game shows the enabled entries of a menu in order.
// Stream: one int32, one string.
#include <cstdint>
#include <string>

#include "library/core/SerializableRecord.h"

class SystemMenuItem : public SerializableRecord {
public:
    SystemMenuItem();
    SystemMenuItem(int32_t bEnabled, const char* szText);
    SystemMenuItem(const SystemMenuItem& src) = default;
    SystemMenuItem& operator=(const SystemMenuItem& src) = default;

    void RegisterFields(int32_t nVersion) override;

    int32_t m_bEnabled = 1;
    std::string m_strText;
};
