/*
 * Backs the about box. It registers the form's components and link handlers with the class
 * metadata, and it opens the home-page or e-mail link through the shell when that link's label is
 * clicked. It also bolds a link label while the pointer is over it. Each link's target is read
 * from its label's caption at the moment of the click.
 */
#include "config/Unit2.h"

#include <windows.h>
#include <shellapi.h>

#include "rtl/ClassDef.h"
#include "rtl/Text.h"

TAboutBox* _AboutBox = nullptr;

const TMetaClass& TAboutBox::StaticClass() {
    // Built once, on the first call. It lists by name the form's eight components and its six link
    // handlers.
    static const TMetaClass info = TClassDef<TAboutBox>("TAboutBox")
        .Field(MQ_NAMED(Panel1)).Field(MQ_NAMED(imgPicture)).Field(MQ_NAMED(lblProduct))
        .Field(MQ_NAMED(lblVersion)).Field(MQ_NAMED(lblNotice)).Field(MQ_NAMED(lblUrl))
        .Field(MQ_NAMED(lblEmail)).Field(MQ_NAMED(btnOK))
        .Handler(MQ_NAMED(lblUrlClick)).Handler(MQ_NAMED(lblUrlMouseEnter)).Handler(MQ_NAMED(lblUrlMouseLeave))
        .Handler(MQ_NAMED(lblEmailClick)).Handler(MQ_NAMED(lblEmailMouseEnter))
        .Handler(MQ_NAMED(lblEmailMouseLeave));
    return info;
}

namespace {

void OpenLink(const std::string& target) {
    // The caption is converted from UTF-8 to wide text for the wide shell call, which opens the
    // target with the "open" verb in a normally shown window.
    ShellExecuteW(Application->Handle(), L"open", Utf8ToWide(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void Highlight(TLabel* label) { label->Font()->SetStyle(TFontStyles{fsBold, fsUnderline}); }
// Leaving the label removes only the bold, so the label keeps its underline as a link.
void Unhighlight(TLabel* label) { label->Font()->SetStyle(TFontStyles{fsUnderline}); }

}  // namespace

// The targets come from the captions, so that what the box shows is where the link leads.
std::string TAboutBox::HomePageTarget() const { return lblUrl->Caption(); }
std::string TAboutBox::EmailTarget() const { return "mailto:" + lblEmail->Caption(); }

void TAboutBox::lblUrlClick(TObject*) { OpenLink(HomePageTarget()); }
void TAboutBox::lblEmailClick(TObject*) { OpenLink(EmailTarget()); }
void TAboutBox::lblUrlMouseEnter(TObject*) { Highlight(lblUrl); }
void TAboutBox::lblUrlMouseLeave(TObject*) { Unhighlight(lblUrl); }
void TAboutBox::lblEmailMouseEnter(TObject*) { Highlight(lblEmail); }
void TAboutBox::lblEmailMouseLeave(TObject*) { Unhighlight(lblEmail); }
