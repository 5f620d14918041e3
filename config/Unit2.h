// The about box: the program's name and version, the picture, the home-page and e-mail links.
#pragma once

#include <string>

#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/StdCtrls.h"

class TAboutBox : public TForm {
    MQ_CLASS(TAboutBox, TForm)
public:
    using TForm::TForm;

    TPanel* Panel1 = nullptr;
    TImage* imgPicture = nullptr;
    TLabel* lblProduct = nullptr;
    TLabel* lblVersion = nullptr;
    TLabel* lblNotice = nullptr;
    TLabel* lblUrl = nullptr;
    TLabel* lblEmail = nullptr;
    TButton* btnOK = nullptr;

    // What the links open: the home page, and "mailto:" with the e-mail address.
    std::string HomePageTarget() const;
    std::string EmailTarget() const;

    void lblUrlClick(TObject* Sender);
    void lblUrlMouseEnter(TObject* Sender);
    void lblUrlMouseLeave(TObject* Sender);
    void lblEmailClick(TObject* Sender);
    void lblEmailMouseEnter(TObject* Sender);
    void lblEmailMouseLeave(TObject* Sender);
};

extern TAboutBox* _AboutBox;
