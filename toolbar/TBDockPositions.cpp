/*
 * Saves and restores where each dockable window among an owner's components sits, through
 * caller-supplied read and write procedures that receive each value as window name, value name and
 * an opaque extra pointer. TBCustomSavePositions checks every name first and then writes a fixed
 * set of values per window, followed by the window's own position data. TBCustomLoadPositions
 * holds every dock in an update while LoadWindow applies the stored values window by window. The
 * INI and registry front ends build their store object, pass it as the extra pointer and bind it
 * to the matching procedures.
 */
#include "toolbar/TBDockPositions.h"

#include <vector>

#include "rtl/IniFiles.h"
#include "rtl/Registry.h"
#include "rtl/SysUtils.h"
#include "toolbar/Tbconsts.h"
#include "toolbar/model/TBStoredPositions.h"

namespace {

// Written as "Rev" on save; on load a window whose stored Rev differs, including a missing one
// read as 0, is skipped and keeps its whole current state.
constexpr int kPositionRevision = 2000;
constexpr const char* kNameNotSet = STBPositionNameNotSet;
constexpr const char* kDockNameNotSet = STBPositionDockedToNameNotSet;

// Component order is kept, so both save passes and the load all visit windows in the same order.
std::vector<TTBCustomDockableWindow*> DockableWindowsOf(TComponent* owner) {
    std::vector<TTBCustomDockableWindow*> windows;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto* w = dynamic_cast<TTBCustomDockableWindow*>(owner->Components(i))) windows.push_back(w);
    return windows;
}

// What "DockedTo" says for a window: "+" floating, the dock's name when the user may drag on it, else empty.
std::string DockedToOf(const TTBCustomDockableWindow* w) {
    // Floating is tested first, so a floating window writes "+" even while it has a current dock.
    if (w->Floating()) return "+";
    // An empty result makes the load restore only the window's visibility and leave it where it
    // is.
    if (w->CurrentDock() && w->CurrentDock()->AllowDrag()) return w->CurrentDock()->Name();
    return {};
}

TTBDock* FindDock(TComponent* owner, const std::string& name) {
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto* dock = dynamic_cast<TTBDock*>(owner->Components(i)); dock && SameText(dock->Name(), name))
            return dock;
    return nullptr;
}

}  // namespace

void TBCustomSavePositions(TComponent* owner, TTBPositionWriteIntProc writeIntProc,
                           TTBPositionWriteStringProc writeStringProc, void* extraData) {
    const std::vector<TTBCustomDockableWindow*> windows = DockableWindowsOf(owner);
    // Every name is checked before anything is written, so that a refused save leaves the stored set whole.
    for (const TTBCustomDockableWindow* w : windows) {
        // A window that is neither floating nor docked is skipped in both passes, so nothing at
        // all is stored for it.
        if (!w->Floating() && !w->CurrentDock()) continue;
        if (w->Name().empty()) throw Exception(kNameNotSet);
        // The dock name is required only in the case where DockedToOf would write it.
        if (!w->Floating() && w->CurrentDock() && w->CurrentDock()->AllowDrag() && w->CurrentDock()->Name().empty())
            throw Exception(kDockNameNotSet);
    }
    for (TTBCustomDockableWindow* w : windows) {
        if (!w->Floating() && !w->CurrentDock()) continue;
        const std::string& name = w->Name();
        writeIntProc(name, "Rev", kPositionRevision, extraData);
        writeIntProc(name, "Visible", w->Visible() ? 1 : 0, extraData);
        writeStringProc(name, "DockedTo", DockedToOf(w), extraData);
        // An empty string is written when there is no last dock, so an earlier stored value is
        // overwritten.
        writeStringProc(name, "LastDock", w->LastDock() ? w->LastDock()->Name() : std::string(), extraData);
        writeIntProc(name, "DockRow", w->DockRow(), extraData);
        writeIntProc(name, "DockPos", w->DockPos(), extraData);
        writeIntProc(name, "FloatLeft", w->FloatingPosition().X, extraData);
        writeIntProc(name, "FloatTop", w->FloatingPosition().Y, extraData);
        // The class's own values come last, under the same window name.
        w->WritePositionData(TTBWritePositionData{writeIntProc, writeStringProc, extraData});
    }
}

namespace {

void LoadWindow(TComponent* owner, TTBCustomDockableWindow* w, const TTBReadPositionData& data) {
    const std::string& name = w->Name();
    if (name.empty()) throw Exception(kNameNotSet);
    if (data.ReadIntProc(name, "Rev", 0, data.ExtraData) != kPositionRevision) return;
    // Visibility is applied before DockedTo is looked at, so it is restored even when the window
    // itself is not moved.
    w->SetVisible(data.ReadIntProc(name, "Visible", w->Visible() ? 1 : 0, data.ExtraData) != 0);
    const std::string dockedTo = data.ReadStringProc(name, "DockedTo", "", data.ExtraData);
    if (dockedTo.empty()) return;
    const bool floating = dockedTo == "+";
    TTBDock* dock = nullptr;
    if (!floating) {
        dock = FindDock(owner, dockedTo);
        // An unknown dock, or one that no longer allows dragging, leaves the window in place with
        // only its visibility restored.
        if (!dock || !dock->AllowDrag()) return;
    }
    // Any row will do: the dock numbers its rows by their order. An offset or a point is brought within the
    // coordinates a window can have.
    w->SetDockRow(data.ReadIntProc(name, "DockRow", w->DockRow(), data.ExtraData));
    w->SetDockPos(StoredDockOffset(data.ReadIntProc(name, "DockPos", w->DockPos(), data.ExtraData)));
    const TPoint floatingPoint = StoredFloatingPoint({data.ReadIntProc(name, "FloatLeft", 0, data.ExtraData),
                                                      data.ReadIntProc(name, "FloatTop", 0, data.ExtraData)});
    // Class data is read after the common values and before the window is moved onto a dock or
    // into a floating form.
    w->ReadPositionData(data);
    w->SetFloatingPosition(floatingPoint);
    if (dock) {
        w->SetParent(dock);
    } else {
        w->SetFloating(true);
        // With true, the form is moved only when it lies wholly outside the screen area it is
        // checked against.
        w->MoveOnScreen(true);
        // An empty or unknown stored last dock leaves the current last dock as it is.
        if (w->UseLastDock())
            if (TTBDock* last = FindDock(owner, data.ReadStringProc(name, "LastDock", "", data.ExtraData)))
                w->SetLastDock(last);
    }
    // Arranged before DoneReadingPositionData, so that hook sees the window at its final place.
    w->Arrange();
    w->DoneReadingPositionData(data);
}

}  // namespace

void TBCustomLoadPositions(TComponent* owner, TTBPositionReadIntProc readIntProc,
                           TTBPositionReadStringProc readStringProc, void* extraData) {
    std::vector<TTBDock*> docks;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto* dock = dynamic_cast<TTBDock*>(owner->Components(i))) docks.push_back(dock);
    // Every BeginUpdate here is matched by exactly one EndUpdate, on success and on failure alike.
    for (TTBDock* dock : docks) dock->BeginUpdate();
    // Each dock gets EndUpdate even when an earlier one throws; only the first exception is kept
    // and returned, not thrown.
    auto release = [&docks] {
        // The last dock first, whatever happened.
        std::exception_ptr first;
        for (auto it = docks.rbegin(); it != docks.rend(); ++it) {
            try {
                (*it)->EndUpdate();
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        return first;
    };
    try {
        const TTBReadPositionData data{readIntProc, readStringProc, extraData};
        for (TTBCustomDockableWindow* w : DockableWindowsOf(owner)) LoadWindow(owner, w, data);
    } catch (...) {
        release();
        throw;
    }
    // On success the first EndUpdate failure, if any, is raised after every dock has been ended.
    if (std::exception_ptr failed = release()) std::rethrow_exception(failed);
}

// ---- INI front end ----

namespace {

// Passed as the extra pointer; Prefix is prepended to each window name to form its section, e.g.
// prefix "Main." and window "Tools" give section "Main.Tools".
struct TIniData {
    TIniFile* Ini;
    std::string Prefix;
};

int IniReadInt(const std::string& toolbarName, const std::string& value, int fallback, void* extra) {
    auto* d = static_cast<TIniData*>(extra);
    return d->Ini->ReadInteger(d->Prefix + toolbarName, value, fallback);
}
std::string IniReadString(const std::string& toolbarName, const std::string& value, const std::string& fallback,
                          void* extra) {
    auto* d = static_cast<TIniData*>(extra);
    return d->Ini->ReadString(d->Prefix + toolbarName, value, fallback);
}
void IniWriteInt(const std::string& toolbarName, const std::string& value, int data, void* extra) {
    auto* d = static_cast<TIniData*>(extra);
    d->Ini->WriteInteger(d->Prefix + toolbarName, value, data);
}
void IniWriteString(const std::string& toolbarName, const std::string& value, const std::string& data, void* extra) {
    auto* d = static_cast<TIniData*>(extra);
    d->Ini->WriteString(d->Prefix + toolbarName, value, data);
}

// Here the extra pointer is the TRegIniFile itself, and the window name is handed over unchanged
// as its section.
int RegReadInt(const std::string& toolbarName, const std::string& value, int fallback, void* extra) {
    return static_cast<TRegIniFile*>(extra)->ReadInteger(toolbarName, value, fallback);
}
std::string RegReadString(const std::string& toolbarName, const std::string& value, const std::string& fallback,
                          void* extra) {
    return static_cast<TRegIniFile*>(extra)->ReadString(toolbarName, value, fallback);
}
void RegWriteInt(const std::string& toolbarName, const std::string& value, int data, void* extra) {
    static_cast<TRegIniFile*>(extra)->WriteInteger(toolbarName, value, data);
}
void RegWriteString(const std::string& toolbarName, const std::string& value, const std::string& data, void* extra) {
    static_cast<TRegIniFile*>(extra)->WriteString(toolbarName, value, data);
}

// The key that holds the positions, made when missing; nothing when it can be neither opened nor made (no
// rights to it, a name the registry refuses). Without it every section would be looked for under the root
// key itself.
TOwned<TRegIniFile> OpenRegistry(HKEY rootKey, const std::string& baseRegistryKey) {
    TOwned<TRegIniFile> reg = MakeOwned<TRegIniFile>();
    reg->SetRootKey(rootKey);
    // OpenKey with true creates the key when it is missing; a false result makes the caller see
    // nothing.
    if (!reg->OpenKey(baseRegistryKey, true)) return nullptr;
    return reg;
}

}  // namespace

void TBIniSavePositions(TComponent* owner, const std::string& fileName, const std::string& sectionNamePrefix) {
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(fileName);
    TIniData data{ini.get(), sectionNamePrefix};
    TBCustomSavePositions(owner, IniWriteInt, IniWriteString, &data);
}

void TBIniLoadPositions(TComponent* owner, const std::string& fileName, const std::string& sectionNamePrefix) {
    TOwned<TIniFile> ini = MakeOwned<TIniFile>(fileName);
    TIniData data{ini.get(), sectionNamePrefix};
    TBCustomLoadPositions(owner, IniReadInt, IniReadString, &data);
}

void TBRegSavePositions(TComponent* owner, HKEY rootKey, const std::string& baseRegistryKey) {
    TOwned<TRegIniFile> reg = OpenRegistry(rootKey, baseRegistryKey);
    // Saving refuses outright, while loading treats the same failure as an empty store.
    if (!reg) throw ERegistryException("Failed to open key '" + baseRegistryKey + "'");
    TBCustomSavePositions(owner, RegWriteInt, RegWriteString, reg.get());
}

void TBRegLoadPositions(TComponent* owner, HKEY rootKey, const std::string& baseRegistryKey) {
    TOwned<TRegIniFile> reg = OpenRegistry(rootKey, baseRegistryKey);
    if (!reg) return;  // nothing stored can be read: every window stays as it is, as with an empty key
    TBCustomLoadPositions(owner, RegReadInt, RegReadString, reg.get());
}
