#pragma once
// Reading a form resource into live components.
//
// The reader creates each component by class name (the class registry) with the root as owner, gives it
// its parent from the nesting (SetParentComponent), sets each property through the class's published
// property table, binds event properties by method name through the root's handler table, fills the root's
// component fields, resolves component references once everything is read, keeps csLoading/csReading set
// during the read and calls Loaded on every component at the end (root first, then in form order).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/FormText.h"

class TComponent;
class TObject;

class TReader {
public:
    explicit TReader(TComponent* root) : FRoot(root) {}

    // Reads a parsed form into the root (which must be of the form's class or derived from it).
    void ReadRoot(const TDfmObject& form);

    TComponent* Root() const { return FRoot; }
    // Runs `apply` with the component called `name` once the whole form is read.
    void AddFixup(std::string name, int line, std::function<void(TComponent*)> apply);
    // Sets one property ("Font.Height") of an object from a form-file value.
    void SetProperty(TObject* instance, const std::string& path, const TDfmValue& value);
    void SetProperties(TObject* instance, const std::vector<TDfmProperty>& properties);
    [[noreturn]] void Fail(int line, const std::string& what) const;

private:
    TComponent* ReadChild(const TDfmObject& object, TComponent* parent);
    void ReadChildren(const TDfmObject& object, TComponent* parent);
    void ResolveFixups();
    // A value the instance defines itself (DefineProperties); false when it defines none of that name.
    bool ReadDefinedProperty(TObject* instance, const std::string& name, const TDfmValue& value);

    struct TFixup {
        std::string Name;
        int Line;
        std::function<void(TComponent*)> Apply;
    };
    TComponent* FRoot;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
};

// Reads form text (parse + ReadRoot).
void ReadComponentText(TComponent* root, std::string_view text);
// The published state of a root component and what it owns, as form text: properties equal to their
// defaults or whose stored test fails are left out, defined properties follow the published ones, and each
// component's children (GetChildren) nest inside it in the order it lists them.
TDfmObject WriteComponent(const TComponent* root);
