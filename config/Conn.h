// The connection dialog: finds the transmitter on the chosen port, then runs the main window's link read.
#pragma once

#include "forms/Buttons.h"
#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"
#include "serial/CommPort.h"

class TfrmConn : public TForm {
    MQ_CLASS(TfrmConn, TForm)
public:
    using TForm::TForm;

    TLabel* Label1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TTimer* Timer1 = nullptr;

    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormShow(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);

private:
    // Ends the attempts of this showing: the counter starts again and the check port is given up.
    void StopAttempts();
    void AttemptFailed();

    // Failed attempts so far; it outlives a showing that was cancelled, so the next Link goes on counting.
    int FRetries = 0;
    // Set by Cancel and by closing; a probe waiting for its answer asks it after every pass of messages.
    bool FCancelled = false;
};

// The port the connection dialog probes, built by the unit's start-up step.
mq::TCommPort& CheckPort();
void InitConnUnitGlobals();
void DoneConnUnitGlobals();

extern TfrmConn* _frmConn;
