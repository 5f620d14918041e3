#include "config/Unit3.h"

#include "rtl/ClassDef.h"

TConfig_PwdDlg* _Config_PwdDlg = nullptr;

const TMetaClass& TConfig_PwdDlg::StaticClass() {
    static const TMetaClass info = TClassDef<TConfig_PwdDlg>("TConfig_PwdDlg")
        .Field(MQ_NAMED(Label1)).Field(MQ_NAMED(edtPwd)).Field(MQ_NAMED(btnOK)).Field(MQ_NAMED(btnCancel))
        .Handler(MQ_NAMED(FormShow)).Handler(MQ_NAMED(btnOKClick));
    return info;
}

// Placeholder bodies.
void TConfig_PwdDlg::FormShow(TObject*) {}
void TConfig_PwdDlg::btnOKClick(TObject*) {}
