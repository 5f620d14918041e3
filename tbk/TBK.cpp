// The nexus: current theme, theme switching and the theme-change broadcast; the queries and paint
// routines of themed controls that are not items.
#include "tbk/TBK.h"

#include <algorithm>

#include "forms/Forms.h"
#include "tbk/TBKDefaultTheme.h"
#include "tbk/TBKUtils.h"

// Keeps the one current theme and the one nexus object, switches themes and fans theme-change
// messages out to registered objects through synchronous Dispatch. TBKInit registers the Default
// theme and builds the nexus, whose AfterConstruction takes that theme as CurrentTheme and joins
// the manager's system-change list; TBKDone frees the nexus, which releases the theme. A manager
// notice sent to the nexus is relayed as TBM_THEMECHANGE to every registered object. The free
// helpers ask controls for their view type and effective colour, turn item state flags into item
// info for the current theme's paint routines, and keep extra colour names tied to live variables.
TTBKTheme* CurrentTheme = nullptr;

namespace {
TTBKNexus* gNexus = nullptr;
}

MQ_DEFINE_CLASS(TTBKNexus)

TTBKNexus::TTBKNexus(std::string defaultTheme) : FDefaultTheme(std::move(defaultTheme)) {}

// The theme is taken only after the base has finished construction; joining the manager's list
// then lets the nexus receive TBK_SYSCOMMAND.
void TTBKNexus::AfterConstruction() {
    TObject::AfterConstruction();
    CurrentTheme = GetTBKTheme(FDefaultTheme);
    AddTBKSysChangeNotification(this);
}

// Undoes AfterConstruction in reverse: the nexus leaves the manager's list before the theme is
// released, CurrentTheme is cleared so later callers see nil, and registered objects are dropped
// without being notified.
void TTBKNexus::BeforeDestruction() {
    RemoveTBKSysChangeNotification(this);
    if (CurrentTheme) ReleaseTBKTheme(CurrentTheme);
    CurrentTheme = nullptr;
    FNotifies.clear();
    TObject::BeforeDestruction();
}

// Any manager notice is relayed unchanged as TBM_THEMECHANGE with the same WParam and LParam 0,
// and it stops here; every other message goes to the base.
void TTBKNexus::Dispatch(TMessage& message) {
    if (message.Msg == TBK_SYSCOMMAND) {
        Broadcast(TBM_THEMECHANGE, message.WParam, 0);
        return;
    }
    TObject::Dispatch(message);
}

void TTBKNexus::Broadcast(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
    // Result starts at 0 and the one message object is handed to each receiver in turn, so a
    // Result set by one receiver is what the next one sees.
    TMessage message{msg, wParam, lParam, 0};
    // By index, re-reading the count: a receiver that leaves the list must not make the loop read freed memory.
    for (size_t i = 0; i < FNotifies.size(); ++i) FNotifies[i]->Dispatch(message);
}

// Duplicates are ignored, so an object added twice is still notified once and a single
// RemoveNotification takes it out.
void TTBKNexus::AddNotification(TObject* object) {
    if (std::find(FNotifies.begin(), FNotifies.end(), object) == FNotifies.end()) FNotifies.push_back(object);
}

void TTBKNexus::RemoveNotification(TObject* object) {
    auto it = std::find(FNotifies.begin(), FNotifies.end(), object);
    if (it != FNotifies.end()) FNotifies.erase(it);
}

TTBKNexus* ThemeNexus() { return gNexus; }

// Both calls do nothing while no nexus exists, before TBKInit or after TBKDone, so controls may
// register at any time without checking.
void AddThemeNotification(TObject* object) {
    if (gNexus) gNexus->AddNotification(object);
}

void RemoveThemeNotification(TObject* object) {
    if (gNexus) gNexus->RemoveNotification(object);
}

void TBKSetTheme(const std::string& name) {
    // An unknown name keeps the current theme and sends nothing.
    if (!IsTBKThemeAvailable(name)) return;
    if (CurrentTheme) ReleaseTBKTheme(CurrentTheme);
    CurrentTheme = GetTBKTheme(name);
    // Without a nexus the theme still changes, but no control is told.
    if (!gNexus) return;
    // A theme made anew has joined the manager's list behind the nexus; putting the nexus behind it again
    // lets the theme take the new colours before the nexus relays the change to the controls.
    RemoveTBKSysChangeNotification(gNexus);
    AddTBKSysChangeNotification(gNexus);
    // The three phases go to every registered object in order with LParam 1, which tells a switch
    // made here apart from a relayed manager notice, which carries LParam 0.
    gNexus->Broadcast(TBM_THEMECHANGE, TSC_BEFOREVIEWCHANGE, 1);
    gNexus->Broadcast(TBM_THEMECHANGE, TSC_VIEWCHANGE, 1);
    gNexus->Broadcast(TBM_THEMECHANGE, TSC_AFTERVIEWCHANGE, 1);
}

// Gives an empty string when no theme is current.
std::string TBKCurrentTheme() { return CurrentTheme ? CurrentTheme->Name() : std::string(); }

// Gives 0 for nil and for a control that does not answer, since the message starts with Result 0.
int GetWinViewType(TControl* control) {
    if (!control) return 0;
    TMessage message{TBM_GETVIEWTYPE, 0, 0, 0};
    control->Dispatch(message);
    return static_cast<int>(message.Result);
}

// A control that answers sets a non-zero Result and puts the colour in WParam; otherwise an MDI
// frame form counts as clBtnFace and any other control gives its own Color. Nil also gives
// clBtnFace.
TColor GetEffectiveColor(TControl* control) {
    if (!control) return clBtnFace;
    TMessage message{TBM_GETEFFECTIVECOLOR, 0, 0, 0};
    control->Dispatch(message);
    if (message.Result) return static_cast<TColor>(static_cast<std::int32_t>(message.WParam));
    if (auto* form = dynamic_cast<TCustomForm*>(control); form && form->FormStyle() == fsMDIForm) return clBtnFace;
    return control->Color();
}

// Only mouse hover sets ISF_HOT; keyboard hover gives no flag. Example: an enabled, pushed,
// mouse-hovered, unchecked item gives 4 | 2 = 6.
int GetStateFlags(const TTBKItemInfo& itemInfo) {
    int flags = 0;
    if (!itemInfo.Enabled) flags |= ISF_DISABLED;
    if (itemInfo.HoverKind == hkMouseHover) flags |= ISF_HOT;
    if (itemInfo.Pushed) flags |= ISF_PUSHED;
    if (itemInfo.Checked) flags |= ISF_CHECKED;
    return flags;
}

namespace {

// The reverse of GetStateFlags for the paint helpers: the info is always toolbar-style, and
// ISF_HOT comes back as mouse hover.
TTBKItemInfo InfoFromFlags(int stateFlags, int viewType) {
    TTBKItemInfo info{};
    info.ViewType = viewType;
    info.ItemOptions = IO_TOOLBARSTYLE;
    info.Enabled = !(stateFlags & ISF_DISABLED);
    info.Pushed = (stateFlags & ISF_PUSHED) != 0;
    info.HoverKind = (stateFlags & ISF_HOT) ? hkMouseHover : hkNone;
    info.Checked = (stateFlags & ISF_CHECKED) != 0;
    return info;
}

// Only ISF_DOCKPANEL selects the dock-panel view; every other combination draws as a toolbar.
int ViewTypeFromFlags(int stateFlags) { return (stateFlags & ISF_DOCKPANEL) ? TVT_DOCKPANEL : TVT_TOOLBAR; }

}  // namespace

// CurrentTheme is dereferenced without a check, so this and the two paint helpers below may only
// run between TBKInit and TBKDone.
TColor GetTBKTextColor(int stateFlags) {
    return CurrentTheme->GetItemTextColor(InfoFromFlags(stateFlags, ViewTypeFromFlags(stateFlags)));
}

void DrawTBKCaption(TCanvas* canvas, const TRect& rect, const std::string& caption, unsigned format, int stateFlags) {
    CurrentTheme->PaintCaption(canvas, rect, InfoFromFlags(stateFlags, ViewTypeFromFlags(stateFlags)), caption,
                               format, false);
}

// Always uses the toolbar view, so ISF_DOCKPANEL has no effect on images.
void DrawTBKImage(TCanvas* canvas, const TRect& rect, TCustomImageList* imageList, int imageIndex, int stateFlags) {
    CurrentTheme->PaintImage(canvas, rect, InfoFromFlags(stateFlags, TVT_TOOLBAR), imageList, imageIndex);
}

void UpdateNCArea(TWinControl* control) {
    control->SetClientWidth(control->ClientWidth());
    control->SetClientHeight(control->ClientHeight());
    SetWindowPos(control->Handle(), nullptr, 0, 0, 0, 0, 0x37);
    control->Invalidate();
}

// Does nothing before the window exists, so the handle is never created here; RDW_ALLCHILDREN
// repaints the child windows as well.
void RedrawControl(TWinControl* control) {
    if (control->HandleAllocated()) RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

namespace {

// Extra colour names: the variable's address is kept, so its current value is read at each look-up.
struct TColorEntry {
    // The address of the named colour variable, which has to outlive the list; TBKDone clears the
    // list.
    TColor* Color;
    std::string Name;
};
// A function-local static, so the list exists on first use whatever the order of static
// initialisation.
std::vector<TColorEntry>& ColorNames() {
    static std::vector<TColorEntry> names;
    return names;
}

}  // namespace

// Names are not checked for duplicates; look-ups use the first matching entry added.
void AddTBKColor(TColor& color, const std::string& name) { ColorNames().push_back(TColorEntry{&color, name}); }

// A standard identifier wins. Only a colour that would print as hex is matched against the current
// values of the extra names, and with no match it prints as '$' and eight hex digits, e.g.
// 0x00FF8000 gives $00ff8000.
std::string TBKColorToString(TColor color) {
    const std::string ident = ColorToString(color);
    if (!ident.empty() && ident[0] != '$') return ident;
    for (const TColorEntry& entry : ColorNames())
        if (*entry.Color == color) return entry.Name;
    return Format("%s%.8x", "$", static_cast<unsigned>(color));
}

// Extra names are checked first and case-insensitively, so an extra name shadows a standard one
// with the same spelling.
bool TBKIdentToColor(const std::string& ident, TColor& color) {
    for (const TColorEntry& entry : ColorNames())
        if (CompareText(entry.Name, ident) == 0) {
            color = *entry.Color;
            return true;
        }
    return IdentToColor(ident, color);
}

// Text that names no colour falls through to StrToInt, so a bad number is that function's to
// report.
TColor TBKStringToColor(const std::string& text) {
    TColor color;
    if (TBKIdentToColor(text, color)) return color;
    return static_cast<TColor>(StrToInt(text));
}

// Lists the standard names first, then each extra name in the order it was added.
void TBKGetColorValues(const std::function<void(const std::string&)>& proc) {
    GetColorValues(proc);
    for (const TColorEntry& entry : ColorNames()) proc(entry.Name);
}

// Order matters: the Default theme must be registered before the nexus is built, because the
// nexus's AfterConstruction looks that theme up as CurrentTheme.
void TBKInit() {
    CurrentTheme = nullptr;
    RegisterTBKTheme("Default", ThemeClassOf<TTBKDefaultTheme>());
    gNexus = New<TTBKNexus>("Default");
    AddTBKColor(Tbkthemes::clHotLight, "clHotLight");
}

// FreeAndNil runs the nexus's BeforeDestruction, which releases the theme; CurrentTheme is cleared
// again for the case where no nexus existed.
void TBKDone() {
    FreeAndNil(gNexus);
    CurrentTheme = nullptr;
    ColorNames().clear();
}
