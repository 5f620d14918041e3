/*
 * Lists the twelve input protocols for the channel combos and works out which page parts are
 * visible by scanning the protocol byte of each channel in the settings record.
 */
#include "config/model/Protocols.h"

#include <algorithm>
#include <initializer_list>

namespace mq {

namespace {

constexpr const char* kProtocolNames[kProtocolCount] = {
    "QVTAP", "IPage 2 Personal Edition", "WaveWare Paging System TAP", "Programming", "QVCOMP2",
    "POCSAG TEXT", "POCSAG Numeric", "COMP2", "COMP1", "SCOPE", "CID_TAP", "WaveWare Protocol",
};
constexpr int kProtocolCodes[kProtocolCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

bool SomeChannelUses(const SettingsRecord& settings, std::initializer_list<int> protocols) {
    // True as soon as any channel's byte matches any listed protocol; a byte outside 0..11 matches
    // nothing, so on its own it shows nothing.
    return std::any_of(std::begin(settings.protocol), std::end(settings.protocol), [&](Byte used) {
        return std::find(protocols.begin(), protocols.end(), used) != protocols.end();
    });
}

}  // namespace

const CodedChoice& ProtocolChoice() {
    static const CodedChoice choice(kProtocolNames, kProtocolCodes);
    return choice;
}

ProtocolVisibility ProtocolRule(const SettingsRecord& settings) {
    ProtocolVisibility v;
    v.capcodePage = SomeChannelUses(settings, {0, 1, 2, 3, 7, 8});
    v.pocsagBaud = SomeChannelUses(settings, {5, 6, 10});
    v.encoderControls = SomeChannelUses(settings, {10});
    return v;
}

}  // namespace mq
