/*
 * Handles the two groups of the capcode fill dialog: entries 1-99 and entries 100-1000. It passes
 * each edit's text and the chosen step to the fill rules and acts on the outcome they return.
 * Leaving a start edit formats its text or restores its default. OK writes the group's entries
 * into the main window's image and refreshes its capcode view, and the key filter caps a start at
 * seven characters. Failures either raise the platform's conversion error or show a notice through
 * the main window, and edtNull takes the focus after refusals.
 */
#include "config/frmCapcode.h"

#include <string>

#include "config/Unit1.h"
#include "config/model/CapcodeFill.h"
#include "config/model/CapcodePages.h"
#include "config/model/KeyFilter.h"
#include "rtl/ClassDef.h"
#include "rtl/SysUtils.h"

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

namespace {

// The step chosen in a group's combo; 0 (refused by the fill rules) when nothing is chosen.
int ChosenStep(const TComboBox& combo) { return mq::FillStepChoice().CodeOf(combo.ItemIndex()).value_or(0); }

// Raised so the text is reported the way a failed integer conversion would be. Nothing after the
// call runs.
[[noreturn]] void RaiseNotANumber(const std::string& text) {
    throw EConvertError("'" + text + "' is not a valid integer value");
}

void GiveFocus(TWinControl* control) {
    if (control->CanFocus()) control->SetFocus();
}

// Leaving a start edit: its default back when empty, "%07d" when accepted, the range message when refused.
void LeaveStart(TEdit* edit, const TComboBox* step, mq::FillGroup group, TEdit* focusSink) {
    // The step is read when the edit is left, so a step chosen afterwards is checked again by
    // Fill.
    const mq::FillStart start = mq::LeaveFillStart(edit->Text(), ChosenStep(*step), group);
    switch (start.outcome) {
    // There is no fall-through, because RaiseNotANumber never returns.
    case mq::FillStartOutcome::NotANumber: RaiseNotANumber(edit->Text());
    case mq::FillStartOutcome::RestoreDefault:
    case mq::FillStartOutcome::Accepted: edit->SetText(start.text); break;
    case mq::FillStartOutcome::Refused:
        if (start.notice) _Form1->AskNotice(*start.notice);
        edit->SetText(start.text);
        GiveFocus(focusSink);
        break;
    }
}

// OK of a group: the group's entries from the start and step, then the main window shows them.
void Fill(const TEdit* edit, const TComboBox* step, mq::FillGroup group) {
    // The text is trimmed here, while LeaveStart passes the untrimmed edit text on.
    const std::string text = Trim(edit->Text());
    // The table is written only when the outcome is Filled, so the main window refreshes only
    // then.
    switch (mq::FillCapcodes(_Form1->Image.capcodes, group, text, ChosenStep(*step))) {
    case mq::FillOutcome::NotANumber: RaiseNotANumber(text);
    case mq::FillOutcome::Refused: _Form1->AskNotice(mq::CapcodeRangeNotice()); return;
    case mq::FillOutcome::Filled: _Form1->ShowCapcodeAddresses(); return;
    }
}

}  // namespace

void TfmCapcode::Panel1MouseMove(TObject*, TShiftState, int, int) {
    // The focus moves to edtNull only when pointerMoves_.Moved() reports true, not on every
    // mouse-move event.
    if (pointerMoves_.Moved()) GiveFocus(edtNull);
}

void TfmCapcode::edtStartCap1Enter(TObject* Sender) {
    // The sender is cast, so the text cleared belongs to whichever edit fired the event; a sender
    // that is not an edit is ignored.
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) edit->SetText("");
}

void TfmCapcode::edtStartCap1KeyPress(TObject* Sender, wchar_t& Key) {
    auto* edit = dynamic_cast<TEdit*>(Sender);
    if (!edit) return;
    // Only Backspace matters to the rule; any other key, ASCII or not, counts as "another key".
    const char key = Key == L'\b' ? mq::kBackspaceKey : (Key < 0x80 ? static_cast<char>(Key) : '?');
    const mq::FillKey filtered = mq::FilterFillStartKey(key, edit->Text().size());
    if (filtered.warnTooManyDigits) _Form1->AskNotice(mq::TooManyDigitsNotice());
    if (filtered.key != key) Key = static_cast<unsigned char>(filtered.key);
    if (filtered.focusSink) GiveFocus(edtNull);
}

void TfmCapcode::edtStartCap1Exit(TObject*) { LeaveStart(edtStartCap1, cboCapStep1, mq::FillGroup::Listed, edtNull); }
void TfmCapcode::edtStartCap2Exit(TObject*) { LeaveStart(edtStartCap2, cboCapStep2, mq::FillGroup::Numbered, edtNull); }
void TfmCapcode::btnOK1Click(TObject*) { Fill(edtStartCap1, cboCapStep1, mq::FillGroup::Listed); }
void TfmCapcode::btnOK2Click(TObject*) { Fill(edtStartCap2, cboCapStep2, mq::FillGroup::Numbered); }
void TfmCapcode::btnExitClick(TObject*) { Close(); }
