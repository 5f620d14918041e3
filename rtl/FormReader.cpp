/*
 * Reads parsed form text into a root component and writes a component back into that structure.
 * ReadRoot checks the class, names the root, reads properties and child objects depth first
 * through ReadChild, resolves component references recorded with AddFixup once every component
 * exists, clears the reading flag and calls Loaded on each created component in creation order.
 * SetProperty walks dotted paths through nested objects and falls back to DefineProperties when no
 * published property matches. WriteOne does the reverse: published properties base class first,
 * then defined properties, then the children that GetChildren lists and the root owns, each
 * written once.
 */
#include "rtl/FormReader.h"

#include <set>

#include "rtl/ClassDef.h"
#include "rtl/Collection.h"
#include "rtl/Component.h"
#include "rtl/Filer.h"
#include "rtl/SysUtils.h"

void TReader::Fail(int line, const std::string& what) const {
    throw EReadError("Form text line " + std::to_string(line) + ": " + what);
}

void TReader::AddFixup(std::string name, int line, std::function<void(TComponent*)> apply) {
    FFixups.push_back(TFixup{std::move(name), line, std::move(apply)});
}

// For "Font.Style" the first pass finds Font, which must be Nested, moves the target to the font
// object, and the second pass sets Style on it.
void TReader::SetProperty(TObject* instance, const std::string& path, const TDfmValue& value) {
    TObject* target = instance;
    size_t start = 0;
    for (;;) {
        const size_t dot = path.find('.', start);
        const std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const TPropInfo* prop = target->ClassType()->FindProp(name);
        // Only the last segment may be a defined property, and only when no published property has
        // that name, so the published one wins.
        if (!prop && dot == std::string::npos && ReadDefinedProperty(target, name, value)) return;
        if (!prop) Fail(value.Line, "Property " + target->ClassName() + "." + name + " does not exist");
        if (dot != std::string::npos) {
            if (!prop->Nested) Fail(value.Line, "Property " + name + " has no sub-properties");
            target = prop->Nested(target);
            start = dot + 1;
            continue;
        }
        // A property without a setter may still take a whole value through its nested object's
        // ReadValue, as a collection does for "<...>".
        if (prop->Set) prop->Set(target, value, *this);
        else if (prop->Nested) prop->Nested(target)->ReadValue(value, *this);
        else Fail(value.Line, "Property " + name + " is read-only");
        return;
    }
}

bool TReader::ReadDefinedProperty(TObject* instance, const std::string& name, const TDfmValue& value) {
    auto* persistent = dynamic_cast<TPersistent*>(instance);
    if (!persistent) return false;
    // A new filer is built for each lookup, so DefineProperties runs once for every unmatched
    // property name.
    TFiler filer(TFiler::TDirection::Reading, FRoot);
    persistent->DefineProperties(filer);
    const TFiler::TDefinedProperty* defined = filer.Find(name);
    if (!defined) return false;
    if (!defined->Read) Fail(value.Line, "Property " + name + " is not read");
    defined->Read(value);
    return true;
}

void TReader::SetProperties(TObject* instance, const std::vector<TDfmProperty>& properties) {
    for (const TDfmProperty& p : properties) SetProperty(instance, p.Path, p.Value);
}

void TReader::ReadRoot(const TDfmObject& form) {
    bool classMatches = false;
    // The file's class may be any ancestor: a file for TForm is read into a class derived from
    // TForm.
    for (const TMetaClass* m = FRoot->ClassType(); m; m = m->Parent) classMatches |= SameText(m->Name, form.ClassName);
    if (!classMatches) Fail(form.Line, "the form file is for " + form.ClassName + ", not " + FRoot->ClassName());

    if (FRoot->Name().empty() && !form.Name.empty()) {
        // A second instance of the same form gets a numbered name, as names must be unique per owner.
        std::string name = form.Name;
        // If the owner already has Form1, the names tried are Form1_1, Form1_2 and so on; without
        // an owner the file's name is taken as is.
        for (int n = 1; FRoot->Owner() && FRoot->Owner()->FindComponent(name); ++n) name = form.Name + "_" + std::to_string(n);
        FRoot->SetName(name);
    }
    FRoot->SetLoadingState(true);
    // The root is first in FLoaded, so it receives Loaded first.
    FLoaded.push_back(FRoot);
    SetProperties(FRoot, form.Properties);
    ReadChildren(form, FRoot);
    // Runs after every child exists, so a reference may name a component that comes later in the
    // file.
    ResolveFixups();
    for (TComponent* c : FLoaded) c->SetLoadingState(false);
    // Every flag is cleared before any Loaded runs; the loop walks a copy so a change to FLoaded
    // inside Loaded cannot invalidate it.
    const std::vector<TComponent*> loaded = FLoaded;
    for (TComponent* c : loaded) c->Loaded();
}

void TReader::ReadChildren(const TDfmObject& object, TComponent* parent) {
    for (const TDfmObject& child : object.Children) ReadChild(child, parent);
}

TComponent* TReader::ReadChild(const TDfmObject& object, TComponent* parent) {
    const TMetaClass* cls = GetClass(object.ClassName);
    if (!cls) Fail(object.Line, "Class " + object.ClassName + " not found");
    if (!cls->Construct) Fail(object.Line, "Class " + object.ClassName + " cannot be created from a form file");
    // Every component is owned by the root, whatever its place in the file; the nesting only sets
    // its parent component.
    TComponent* component = cls->Construct(FRoot);
    component->SetLoadingState(true);
    FLoaded.push_back(component);
    // The name is set after the root owns the component, so a duplicate name in the file raises
    // EComponentError here.
    component->SetName(object.Name);
    component->SetParentComponent(parent);
    // A root field named like the object receives the new component; Assign reports false when the
    // field's type does not fit.
    if (const TFieldInfo* field = FRoot->ClassType()->FindField(object.Name))
        if (!field->Assign(FRoot, component))
            Fail(object.Line, "Field " + object.Name + " of " + FRoot->ClassName() + " does not fit class " + object.ClassName);
    SetProperties(component, object.Properties);
    ReadChildren(object, component);
    return component;
}

void TReader::ResolveFixups() {
    std::vector<TFixup> fixups;
    // The swap empties FFixups, so fixups added while these are applied are not handled in this
    // pass.
    fixups.swap(FFixups);
    for (const TFixup& f : fixups) {
        // The root's own name resolves too, not only the components it owns.
        TComponent* target = SameText(f.Name, FRoot->Name()) ? FRoot : FRoot->FindComponent(f.Name);
        if (!target) Fail(f.Line, "Invalid component reference '" + f.Name + "'");
        f.Apply(target);
    }
}

void ReadComponentText(TComponent* root, std::string_view text) {
    TReader reader(root);
    reader.ReadRoot(ParseFormText(text));
}

namespace {

void WriteProperties(const TObject* object, const TComponent* root, const std::string& prefix,
                     std::vector<TDfmProperty>& out);

void WriteChain(const TMetaClass* cls, const TObject* object, const TComponent* root, const std::string& prefix,
                std::vector<TDfmProperty>& out) {
    if (!cls) return;
    WriteChain(cls->Parent, object, root, prefix, out);  // base-class properties first
    for (const TPropInfo& declared : cls->Props) {
        // A property a derived class redeclares is written in its first place, as the nearest class says.
        if (cls->Parent && cls->Parent->FindProp(declared.Name)) continue;
        const TPropInfo& p = *object->ClassType()->FindProp(declared.Name);
        if (prefix.empty() && p.Name == "Name") continue;  // the name is in the object header
        // A property whose Stored test fails is left out entirely.
        if (p.Stored && !p.Stored(object)) continue;
        if (p.Get) {
            TDfmValue v;
            if (p.Get(object, root, v)) out.push_back(TDfmProperty{prefix + p.Name, std::move(v), 0});
        } else if (p.Nested) {
            TPersistent* nested = p.Nested(const_cast<TObject*>(object));
            if (!nested) continue;
            if (auto* collection = dynamic_cast<TCollection*>(nested)) {
                TDfmValue v;
                v.Type = TDfmValue::Kind::Collection;
                for (int i = 0; i < collection->Count(); ++i) {
                    v.Elements.emplace_back();
                    WriteProperties(collection->Items(i), root, "", v.Elements.back());
                }
                // Each item is written as its own property list with no prefix; an empty
                // collection writes nothing.
                if (!v.Elements.empty()) out.push_back(TDfmProperty{prefix + p.Name, std::move(v), 0});
            } else {
                // Other nested objects flatten into dotted names such as "Font.Name", the paths
                // SetProperty walks when reading.
                WriteProperties(nested, root, prefix + p.Name + ".", out);
            }
        }
    }
}

void WriteDefinedProperties(const TObject* object, const TComponent* root, const std::string& prefix,
                            std::vector<TDfmProperty>& out) {
    const auto* persistent = dynamic_cast<const TPersistent*>(object);
    if (!persistent) return;
    TFiler filer(TFiler::TDirection::Writing, root);
    // DefineProperties is not const, hence the cast on the object being written.
    const_cast<TPersistent*>(persistent)->DefineProperties(filer);
    for (const TFiler::TDefinedProperty& p : filer.Properties())
        if (p.HasData && p.Write) out.push_back(TDfmProperty{prefix + p.Name, p.Write(), 0});
}

void WriteProperties(const TObject* object, const TComponent* root, const std::string& prefix,
                     std::vector<TDfmProperty>& out) {
    WriteChain(object->ClassType(), object, root, prefix, out);
    WriteDefinedProperties(object, root, prefix, out);
}

TDfmObject WriteOne(const TComponent* component, const TComponent* root, std::set<const TComponent*>& written) {
    TDfmObject object;
    object.Name = component->Name();
    object.ClassName = component->ClassName();
    WriteProperties(component, root, "", object.Properties);
    // Each child once, in the order its parent gives; what the root does not own is made at run time by its
    // parent and is not written.
    component->GetChildren(
        [&](TComponent* child) {
            // Children the root does not own are skipped, and the written set keeps a child listed
            // by two parents from being nested twice.
            if (!child || child == component || child->Owner() != root) return;
            if (!written.insert(child).second) return;
            object.Children.push_back(WriteOne(child, root, written));
        },
        root);
    return object;
}

}  // namespace

TDfmObject WriteComponent(const TComponent* root) {
    // The root starts in the set so that no child list can nest it inside itself.
    std::set<const TComponent*> written{root};
    return WriteOne(root, root, written);
}
