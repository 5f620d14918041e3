#include "config/frmCapcode.h"

#include "rtl/ClassDef.h"

TfmCapcode* _fmCapcode = nullptr;

const TMetaClass& TfmCapcode::StaticClass() {
    static const TMetaClass info = TClassDef<TfmCapcode>("TfmCapcode")
        .Field(MQ_NAMED(Panel1)).Field(MQ_NAMED(edtNull)).Field(MQ_NAMED(GroupBox1))
        .Field(MQ_NAMED(lblStartCap1)).Field(MQ_NAMED(edtStartCap1)).Field(MQ_NAMED(lblCapStep1))
        .Field(MQ_NAMED(cboCapStep1)).Field(MQ_NAMED(btnOK1)).Field(MQ_NAMED(GroupBox2))
        .Field(MQ_NAMED(lblStartCap2)).Field(MQ_NAMED(edtStartCap2)).Field(MQ_NAMED(lblCapStep2))
        .Field(MQ_NAMED(cboCapStep2)).Field(MQ_NAMED(btnOK2)).Field(MQ_NAMED(btnExit))
        .Handler(MQ_NAMED(Panel1MouseMove)).Handler(MQ_NAMED(edtStartCap1Enter))
        .Handler(MQ_NAMED(edtStartCap1Exit)).Handler(MQ_NAMED(edtStartCap1KeyPress))
        .Handler(MQ_NAMED(btnOK1Click)).Handler(MQ_NAMED(edtStartCap2Exit)).Handler(MQ_NAMED(btnOK2Click))
        .Handler(MQ_NAMED(btnExitClick));
    return info;
}

// Placeholder bodies.
void TfmCapcode::Panel1MouseMove(TObject*, TShiftState, int, int) {}
void TfmCapcode::edtStartCap1Enter(TObject*) {}
void TfmCapcode::edtStartCap1Exit(TObject*) {}
void TfmCapcode::edtStartCap1KeyPress(TObject*, wchar_t&) {}
void TfmCapcode::btnOK1Click(TObject*) {}
void TfmCapcode::edtStartCap2Exit(TObject*) {}
void TfmCapcode::btnOK2Click(TObject*) {}
void TfmCapcode::btnExitClick(TObject*) {}
