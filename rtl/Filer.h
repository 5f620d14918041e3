#pragma once
// Defined properties: values a component keeps in its form text though no published property holds them.
//
// The reader and the writer call DefineProperties(filer) on every object they stream. An override names
// each value with DefineProperty: how to take it when read, how to give it when written, and whether there
// is anything to write. A class that leaves data out (an image list filled from a bitmap) simply does not
// define it, or does not call its base, while writing:
//
//   void TDockableWindow::DefineProperties(TFiler& filer) {
//       TCustomControl::DefineProperties(filer);
//       filer.DefineProperty<bool>("SavedAtRunTime", [this](bool v) { FSavedAtRunTime = v; },
//                                  [] { return true; }, !ComponentState().Contains(csDesigning));
//   }
//
// Values convert like published properties (rtl/ClassDef.h): numbers, bool, strings, enums, sets, string
// lists and byte blocks ("Bitmap = {...}"). A published property of the same name wins when read.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/ClassDef.h"

class TFiler {
public:
    enum class TDirection { Reading, Writing };

    TFiler(TDirection direction, const TComponent* root) : FDirection(direction), FRoot(root) {}

    bool Reading() const { return FDirection == TDirection::Reading; }
    bool Writing() const { return FDirection == TDirection::Writing; }
    // The component whose form text is read or written.
    const TComponent* Root() const { return FRoot; }

    // `read` takes the value when the text has it; `write` gives it when `hasData` holds while writing.
    template <class T>
    void DefineProperty(std::string name, std::function<void(const T&)> read, std::function<T()> write, bool hasData) {
        TDefinedProperty p;
        p.Name = std::move(name);
        p.HasData = hasData;
        if (read) p.Read = [read](const TDfmValue& v) { read(dfm::FromDfm<T>(v)); };
        if (write) p.Write = [write] { return dfm::ToDfm<T>(write()); };
        FProperties.push_back(std::move(p));
    }

    struct TDefinedProperty {
        std::string Name;
        std::function<void(const TDfmValue&)> Read;
        std::function<TDfmValue()> Write;
        bool HasData = false;
    };
    const std::vector<TDefinedProperty>& Properties() const { return FProperties; }
    // By name without regard to case; nullptr when not defined.
    const TDefinedProperty* Find(std::string_view name) const {
        for (const TDefinedProperty& p : FProperties)
            if (SameText(p.Name, name)) return &p;
        return nullptr;
    }

private:
    TDirection FDirection;
    const TComponent* FRoot;
    std::vector<TDefinedProperty> FProperties;
};
