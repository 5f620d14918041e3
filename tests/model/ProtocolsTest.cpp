/*
 * Tests the twelve paging protocols, stored by index, and the rule for which optional controls the
 * settings pages show. ProtocolRule looks at every channel's protocol byte. It turns on the
 * capcode control, the POCSAG control or the CID_TAP control as soon as any channel needs it, so
 * the result is the union over all channels. Unknown protocol bytes need nothing.
 */
#include "config/model/Protocols.h"

#include <gtest/gtest.h>

#include <vector>

namespace mq {
namespace {

TEST(ProtocolNames, TwelveInStoredOrder) {
    const std::vector<std::string> expected = {"QVTAP", "IPage 2 Personal Edition", "WaveWare Paging System TAP",
                                               "Programming", "QVCOMP2", "POCSAG TEXT", "POCSAG Numeric", "COMP2",
                                               "COMP1", "SCOPE", "CID_TAP", "WaveWare Protocol"};
    // Each item's code equals its position, so the byte stored per channel is simply the list
    // index.
    const auto items = ProtocolChoice().Items();
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i], expected[i]);
        EXPECT_EQ(ProtocolChoice().CodeOf(static_cast<int>(i)), static_cast<int>(i));
    }
}

// One channel uses `protocol`, all others QVCOMP2 (4), which needs none of the controls.
struct RuleCase {
    int protocol;
    ProtocolVisibility visible;
};

class ProtocolRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ProtocolRuleTest, AnyChannelDecides) {
    // Setting the protocol on either channel 0 or channel 15 must give the same result, so channel
    // position does not matter.
    for (int channel : {0, 15}) {
        SettingsRecord s = DefaultSettings();
        s.protocol[channel] = static_cast<Byte>(GetParam().protocol);
        EXPECT_EQ(ProtocolRule(s), GetParam().visible) << "protocol " << GetParam().protocol << " on " << channel;
    }
}

// The three flags are, in order, capcodes, POCSAG and CID_TAP. CID_TAP needs the POCSAG control as
// well as its own.
constexpr ProtocolVisibility kNone{false, false, false};
constexpr ProtocolVisibility kCapcodes{true, false, false};
constexpr ProtocolVisibility kPocsag{false, true, false};
constexpr ProtocolVisibility kCidTap{false, true, true};

// Code 0xFF is outside the list and shows nothing, like QVCOMP2, SCOPE and the last protocol.
INSTANTIATE_TEST_SUITE_P(Protocols, ProtocolRuleTest,
                         ::testing::Values(RuleCase{0, kCapcodes}, RuleCase{1, kCapcodes}, RuleCase{2, kCapcodes},
                                           RuleCase{3, kCapcodes}, RuleCase{4, kNone}, RuleCase{5, kPocsag},
                                           RuleCase{6, kPocsag}, RuleCase{7, kCapcodes}, RuleCase{8, kCapcodes},
                                           RuleCase{9, kNone}, RuleCase{10, kCidTap}, RuleCase{11, kNone},
                                           RuleCase{0xFF, kNone}));

TEST(ProtocolRule, MixedChannelsShowEverythingTheyNeed) {
    SettingsRecord s = DefaultSettings();
    EXPECT_EQ(ProtocolRule(s), kNone) << "the defaults (QVCOMP2 everywhere) hide the Pager DataBase";
    // Protocol 7 asks for capcodes and protocol 10 for POCSAG plus CID_TAP. Together they turn on
    // all three controls.
    s.protocol[3] = 7;
    s.protocol[12] = 10;
    EXPECT_EQ(ProtocolRule(s), (ProtocolVisibility{true, true, true}));
}

}  // namespace
}  // namespace mq
