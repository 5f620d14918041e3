#include "config/Conn.h"

#include <memory>

#include "rtl/ClassDef.h"

TfrmConn* _frmConn = nullptr;

namespace {
std::unique_ptr<mq::TCommPort> gCheckPort;
}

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

// Placeholder bodies.
void TfrmConn::FormClose(TObject*, TCloseAction&) {}
void TfrmConn::FormShow(TObject*) {}
void TfrmConn::BitBtn1Click(TObject*) {}
void TfrmConn::Timer1Timer(TObject*) {}
