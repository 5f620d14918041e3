#pragma once
// A form declared the way the program declares its forms: fields and handlers listed in its metaclass,
// the layout in LayerTestForm.dfm, compiled in through layer.rc.

#include <string>
#include <vector>

#include "forms/ComCtrls.h"
#include "forms/ExtCtrls.h"
#include "forms/Forms.h"
#include "forms/Menus.h"
#include "forms/StdCtrls.h"

// Records when it is loaded and whether it was loading while the form file set its property.
class TLoadProbe : public TComponent {
    MQ_CLASS(TLoadProbe, TComponent)
public:
    using TComponent::TComponent;
    int Mark() const { return FMark; }
    void SetMark(int mark);
    void Loaded() override;
    bool LoadingWhenSet = false;

private:
    int FMark = 0;
};

extern std::vector<std::string> gLoadOrder;

class TLayerTestForm : public TForm {
    MQ_CLASS(TLayerTestForm, TForm)
public:
    using TForm::TForm;

    TPanel* Panel1 = nullptr;
    TEdit* Edit1 = nullptr;
    TComboBox* Combo1 = nullptr;
    TLabel* Label1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TProgressBar* PB1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* Open1 = nullptr;
    TMenuItem* Read1 = nullptr;

    void FormCreate(TObject* Sender);
    void FormShortCut(TWMKey& Msg, bool& Handled);
    void Edit1KeyPress(TObject* Sender, wchar_t& Key);
    void Edit1Exit(TObject* Sender);
    void Combo1Click(TObject* Sender);
    void Combo1Change(TObject* Sender);
    void Label1MouseEnter(TObject* Sender);
    void Label1MouseLeave(TObject* Sender);
    void StatusBar1DrawPanel(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect);
    void Open1Click(TObject* Sender);
    void Read1Click(TObject* Sender);
    void Loaded() override;

    std::vector<std::string> Events;
    // While set, the short-cut hook swallows F3 the way the main window guards its device roads.
    bool GuardF3 = false;
};
