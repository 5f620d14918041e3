// Sets system parameters for one test and puts the old values back when the scope ends. Under Wine, menu
// animation, fade, flat menus and the menu show delay stay changed for every later program of the same
// wineserver, so a test that changes them must restore them.
//
//   mq::testing::TSpiScope spi;
//   spi.SetFlag(SPI_GETMENUANIMATION, SPI_SETMENUANIMATION, true);
//   spi.SetValue(SPI_GETMENUSHOWDELAY, SPI_SETMENUSHOWDELAY, 50);
#pragma once

#include <windows.h>

#include <vector>

namespace mq::testing {

class TSpiScope {
public:
    TSpiScope() = default;
    ~TSpiScope() {
        for (auto it = FSaved.rbegin(); it != FSaved.rend(); ++it) it->Restore();
    }
    TSpiScope(const TSpiScope&) = delete;
    TSpiScope& operator=(const TSpiScope&) = delete;

    // A flag read into a BOOL and set through pvParam (SPI_SETMENUANIMATION, SPI_SETMENUFADE, SPI_SETFLATMENU).
    void SetFlag(UINT getAction, UINT setAction, bool value) {
        BOOL old = FALSE;
        SystemParametersInfoW(getAction, 0, &old, 0);
        FSaved.push_back(TSaved{setAction, static_cast<UINT>(old), true});
        SystemParametersInfoW(setAction, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(value ? TRUE : FALSE)), 0);
    }
    // A number read into a DWORD and set through uiParam (SPI_SETMENUSHOWDELAY).
    void SetValue(UINT getAction, UINT setAction, UINT value) {
        DWORD old = 0;
        SystemParametersInfoW(getAction, 0, &old, 0);
        FSaved.push_back(TSaved{setAction, static_cast<UINT>(old), false});
        SystemParametersInfoW(setAction, value, nullptr, 0);
    }

private:
    struct TSaved {
        UINT SetAction;
        UINT Old;
        bool ThroughPointer;
        void Restore() const {
            if (ThroughPointer)
                SystemParametersInfoW(SetAction, 0, reinterpret_cast<void*>(static_cast<UINT_PTR>(Old)), 0);
            else
                SystemParametersInfoW(SetAction, Old, nullptr, 0);
        }
    };
    std::vector<TSaved> FSaved;
};

}  // namespace mq::testing
