// The input protocols a channel can use, and which parts of the window they need: capcodes, the POCSAG
// baud and the CID_TAP encoder controls are shown only while some channel uses a protocol that reads them.
#pragma once

#include "config/model/CodedChoice.h"
#include "config/model/DataImage.h"

namespace mq {

inline constexpr int kProtocolCount = 12;

// "QVTAP" .. "WaveWare Protocol"; the stored byte is the item index.
const CodedChoice& ProtocolChoice();

struct ProtocolVisibility {
    bool capcodePage = false;      // the "Pager DataBase" tab and the "Initial Capcode" menu item
    bool pocsagBaud = false;       // `cboPBaud`, its label "Baud Rate" and its note
    bool encoderControls = false;  // `cboEncoderType`, `cboFunBit`, their labels and the two notes

    friend bool operator==(const ProtocolVisibility&, const ProtocolVisibility&) = default;
};

// Over all sixteen channels: protocols 0, 1, 2, 3, 7, 8 need capcodes; 5, 6, 10 the POCSAG baud; 10
// (CID_TAP) the encoder type and FunBit.
ProtocolVisibility ProtocolRule(const SettingsRecord& settings);

}  // namespace mq
