// The password dialog that reveals the System Config and VCO/BPF pages.
#pragma once

#include "forms/Forms.h"
#include "forms/StdCtrls.h"

class TConfig_PwdDlg : public TForm {
    MQ_CLASS(TConfig_PwdDlg, TForm)
public:
    using TForm::TForm;

    TLabel* Label1 = nullptr;
    TEdit* edtPwd = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

    void FormShow(TObject* Sender);
    void btnOKClick(TObject* Sender);
};

extern TConfig_PwdDlg* _Config_PwdDlg;
