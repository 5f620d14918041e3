#include "config/Unit1.h"

#include "config/Conn.h"

// Placeholder bodies; the device roads are wired here.
void TForm1::edtSerialNoEnter(TObject*) {}
void TForm1::edtSerialNoKeyDown(TObject*, WORD&, TShiftState) {}
void TForm1::btnLinkClick(TObject*) {}
void TForm1::btResetClick(TObject*) {}
void TForm1::btnResetLinkClick(TObject*) {}
void TForm1::Write1Click(TObject*) {}
void TForm1::Read1Click(TObject*) {}
void TForm1::ProcessMessages() { Application->ProcessMessages(); }
void TForm1::SetStatusText(const std::string& text) { SetStatusPanelText(text); }
void TForm1::SetProgressMax(int) {}
void TForm1::SetProgressPosition(int) {}
void TForm1::AdvanceProgress(int) {}
void TForm1::ShowNotice(const mq::Notice& notice) { AskNotice(notice); }
void TForm1::ShowStatusBar() {}
void TForm1::ShowSerialNumber(const std::string&) {}
void TForm1::ShowVersion(const std::string&) {}
void TForm1::ShowRohsMarker(bool) {}
void TForm1::ShowBandChoice() {}
void TForm1::ShowRfLimits(const mq::RfLimitsText&) {}
void TForm1::RefreshPages(const mq::PageSet&) {}
void TForm1::CloseMainWindow() {}
void TForm1::ClickLink() {}
mq::DeviceRoads& TForm1::Roads() {
    if (!FRoads) FRoads = std::make_unique<mq::DeviceRoads>(MainDevicePort(), CheckPort(), Image, *this);
    return *FRoads;
}

