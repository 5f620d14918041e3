// The capcode fill dialog: fills entries 1-99 or 100-1000 from a start value and a step.
#pragma once

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"

#include "config/PointerMoves.h"

// The fill dialog's form. It holds the start edit, step combo and OK button of group 1 (listed
// entries) and group 2 (numbered entries), wired to the handlers below.
class TfmCapcode : public TForm {
    MQ_CLASS(TfmCapcode, TForm)
public:
    using TForm::TForm;

    TPanel* Panel1 = nullptr;
    // The focus sink: it gets the focus after a refused start value, after an over-long start, and
    // after qualifying pointer moves over Panel1.
    TEdit* edtNull = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TLabel* lblStartCap1 = nullptr;
    TEdit* edtStartCap1 = nullptr;
    TLabel* lblCapStep1 = nullptr;
    TComboBox* cboCapStep1 = nullptr;
    TButton* btnOK1 = nullptr;
    TGroupBox* GroupBox2 = nullptr;
    TLabel* lblStartCap2 = nullptr;
    TEdit* edtStartCap2 = nullptr;
    TLabel* lblCapStep2 = nullptr;
    TComboBox* cboCapStep2 = nullptr;
    TButton* btnOK2 = nullptr;
    TButton* btnExit = nullptr;

    void Panel1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void edtStartCap1Enter(TObject* Sender);
    void edtStartCap1Exit(TObject* Sender);
    void edtStartCap1KeyPress(TObject* Sender, wchar_t& Key);
    void btnOK1Click(TObject* Sender);
    void edtStartCap2Exit(TObject* Sender);
    void btnOK2Click(TObject* Sender);
    void btnExitClick(TObject* Sender);

private:
    // Consulted only by Panel1MouseMove, through its Moved() test.
    TPointerMoves pointerMoves_;
};

extern TfmCapcode* _fmCapcode;
