#include "config/Unit2.h"

#include "rtl/ClassDef.h"

TAboutBox* _AboutBox = nullptr;

const TMetaClass& TAboutBox::StaticClass() {
    static const TMetaClass info = TClassDef<TAboutBox>("TAboutBox")
        .Field(MQ_NAMED(Panel1)).Field(MQ_NAMED(imgPicture)).Field(MQ_NAMED(lblProduct))
        .Field(MQ_NAMED(lblVersion)).Field(MQ_NAMED(lblNotice)).Field(MQ_NAMED(lblUrl))
        .Field(MQ_NAMED(lblEmail)).Field(MQ_NAMED(btnOK))
        .Handler(MQ_NAMED(lblUrlClick)).Handler(MQ_NAMED(lblUrlMouseEnter)).Handler(MQ_NAMED(lblUrlMouseLeave))
        .Handler(MQ_NAMED(lblEmailClick)).Handler(MQ_NAMED(lblEmailMouseEnter))
        .Handler(MQ_NAMED(lblEmailMouseLeave));
    return info;
}

// Placeholder bodies.
void TAboutBox::lblUrlClick(TObject*) {}
void TAboutBox::lblUrlMouseEnter(TObject*) {}
void TAboutBox::lblUrlMouseLeave(TObject*) {}
void TAboutBox::lblEmailClick(TObject*) {}
void TAboutBox::lblEmailMouseEnter(TObject*) {}
void TAboutBox::lblEmailMouseLeave(TObject*) {}
