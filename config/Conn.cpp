#include "config/Conn.h"

#include <memory>
#include <optional>

#include "config/Unit1.h"
#include "forms/Dialogs.h"
#include "rtl/ClassDef.h"

TfrmConn* _frmConn = nullptr;

namespace {

std::unique_ptr<mq::TCommPort> gCheckPort;

// The dialog makes 21 attempts: the first, and one more for each count of the retry counter up to 20.
constexpr int kLastRetry = 20;

constexpr const char kConnectionSuccess[] = "Connection Success !";
constexpr const char kConnectionFail[] = "Connection Fail !";

}  // namespace

mq::TCommPort& CheckPort() { return *gCheckPort; }
void InitConnUnitGlobals() { gCheckPort = std::make_unique<mq::TCommPort>(); }
void DoneConnUnitGlobals() { gCheckPort.reset(); }

const TMetaClass& TfrmConn::StaticClass() {
    static const TMetaClass info = TClassDef<TfrmConn>("TfrmConn")
        .Field(MQ_NAMED(Label1)).Field(MQ_NAMED(BitBtn1)).Field(MQ_NAMED(Timer1))
        .Handler(MQ_NAMED(FormClose)).Handler(MQ_NAMED(FormShow)).Handler(MQ_NAMED(BitBtn1Click))
        .Handler(MQ_NAMED(Timer1Timer));
    return info;
}

void TfrmConn::FormShow(TObject*) {
    // A port that cannot be opened has been told; the attempts still run and fail one by one.
    _Form1->Roads().OpenCheckPort();
    FCancelled = false;
    Timer1->SetEnabled(true);
}

void TfrmConn::BitBtn1Click(TObject*) {
    FCancelled = true;
    Timer1->SetEnabled(false);
    Close();
}

void TfrmConn::FormClose(TObject*, TCloseAction&) {
    FCancelled = true;
    Timer1->SetEnabled(false);
    CheckPort().Close();
}

void TfrmConn::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    if (FCancelled) return;
    mq::DeviceRoads& roads = _Form1->Roads();
    std::optional<mq::RoadEnd> linkRead;
    try {
        if (roads.CheckProbe([this] { return FCancelled; })) linkRead = roads.ReadDeviceOnLink();
    } catch (const mq::ECommError&) {
        // The check port failed under the probe: no later attempt can do better.
        StopAttempts();
        throw;
    }
    if (!linkRead) return AttemptFailed();
    switch (linkRead->outcome) {
    case mq::RoadOutcome::Success:
        FRetries = 0;
        _Form1->FinishRoad(*linkRead);  // Read and Write
        ShowMessage(kConnectionSuccess);
        Close();
        return;
    case mq::RoadOutcome::WrongModel:
        // The main window is closing and the program ends with it: nothing to try again.
        StopAttempts();
        return;
    case mq::RoadOutcome::PortError:
        StopAttempts();
        _Form1->FinishRoad(*linkRead);  // on to the error box
        return;
    default:
        return AttemptFailed();
    }
}

void TfrmConn::AttemptFailed() {
    // A Cancel that came while the attempt waited ends the showing quietly.
    if (FCancelled) return;
    if (FRetries < kLastRetry) {
        ++FRetries;
        Timer1->SetEnabled(true);
        return;
    }
    StopAttempts();
    ShowMessage(kConnectionFail);
}

void TfrmConn::StopAttempts() {
    FRetries = 0;
    FCancelled = true;
    Timer1->SetEnabled(false);
    CheckPort().Close();
    Close();
}
