#include "config/Unit3.h"

#include "config/Unit1.h"
#include "rtl/ClassDef.h"

TConfig_PwdDlg* _Config_PwdDlg = nullptr;

const TMetaClass& TConfig_PwdDlg::StaticClass() {
    static const TMetaClass info = TClassDef<TConfig_PwdDlg>("TConfig_PwdDlg")
        .Field(MQ_NAMED(Label1)).Field(MQ_NAMED(edtPwd)).Field(MQ_NAMED(btnOK)).Field(MQ_NAMED(btnCancel))
        .Handler(MQ_NAMED(FormShow)).Handler(MQ_NAMED(btnOKClick));
    return info;
}

namespace {

constexpr char kConfigPassword[] = "KR407";
constexpr int kMissesBeforeClosing = 3;
// Misses count across showings for the whole run: closing and reopening the dialog buys no new tries.
int gPasswordMisses = 0;

}  // namespace

void TConfig_PwdDlg::FormShow(TObject*) { edtPwd->SetText(""); }

void TConfig_PwdDlg::btnOKClick(TObject*) {
    // The edit upper-cases what is typed, so the comparison itself is exact.
    if (edtPwd->Text() == kConfigPassword) {
        TForm1& main = *_Form1;
        main.TabSheet3->SetTabVisible(true);
        main.TabSheet5->SetTabVisible(true);
        main.pacCapMsg->SetActivePage(main.TabSheet3);
        main.ShowSystemConfig();
        SetModalResult(mrOk);
        return;
    }
    Application->MessageBox("Password Error!", "Password", MB_OK | MB_ICONEXCLAMATION);
    edtPwd->SetText("");
    if (edtPwd->CanFocus()) edtPwd->SetFocus();
    if (++gPasswordMisses >= kMissesBeforeClosing) {
        gPasswordMisses = 0;
        SetModalResult(mrCancel);
    }
}
