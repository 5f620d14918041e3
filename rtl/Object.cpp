/*
 * Implements the runtime side of the object model: TObject's metaclass and Free, name matching
 * that ignores case, and metaclass lookups that walk the Parent chain from the class itself up to
 * the root. Lookups by property, handler or field name return the first match nearest the class,
 * so a derived entry hides an inherited one of the same name. Class registration goes into a
 * process-wide map built on first use. The dfm helpers turn form-file identifiers into enum
 * ordinals and raise EReadError with the value's line.
 */
#include "rtl/Object.h"

#include <map>

#include "rtl/ClassDef.h"
#include "rtl/SysUtils.h"

const TMetaClass& TObject::StaticClass() {
    static const TMetaClass info = TClassDef<TObject>("TObject");
    return info;
}

// BeforeDestruction runs while the object is still whole, so its overrides still reach the derived
// class; after this the pointer must not be used.
void TObject::Free() {
    BeforeDestruction();
    delete this;
}

// Folds only ASCII A–Z, so bytes outside ASCII must match exactly, and strings of different byte
// length never match: "Caption" matches "CAPTION".
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The chain starts at the class itself, so a class always inherits from itself.
bool TMetaClass::InheritsFrom(const TMetaClass* other) const {
    for (const TMetaClass* m = this; m; m = m->Parent)
        if (m == other) return true;
    return false;
}

const TPropInfo* TMetaClass::FindProp(std::string_view name) const {
    for (const TMetaClass* m = this; m; m = m->Parent)
        for (const TPropInfo& p : m->Props)
            if (SameText(p.Name, name)) return &p;
    return nullptr;
}

const THandlerInfo* TMetaClass::FindHandler(std::string_view name) const {
    for (const TMetaClass* m = this; m; m = m->Parent)
        for (const THandlerInfo& h : m->Handlers)
            if (SameText(h.Name, name)) return &h;
    return nullptr;
}

const TFieldInfo* TMetaClass::FindField(std::string_view name) const {
    for (const TMetaClass* m = this; m; m = m->Parent)
        for (const TFieldInfo& f : m->Fields)
            if (SameText(f.Name, name)) return &f;
    return nullptr;
}

namespace {

// Both keys are lowercased on every comparison, so "TButton" and "tbutton" are one registry entry.
struct TNoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const { return LowerCase(a) < LowerCase(b); }
};

std::map<std::string, const TMetaClass*, TNoCaseLess>& ClassRegistry() {
    static std::map<std::string, const TMetaClass*, TNoCaseLess> registry;
    return registry;
}

}  // namespace

// A later registration under the same name, in any case, replaces the metaclass but keeps the
// spelling first stored as the map key.
void RegisterComponentClass(const TMetaClass& cls) { ClassRegistry()[cls.Name] = &cls; }

const TMetaClass* GetClass(std::string_view name) {
    const auto& registry = ClassRegistry();
    const auto it = registry.find(std::string(name));
    return it == registry.end() ? nullptr : it->second;
}

const TMetaClass& FindClass(std::string_view name) {
    const TMetaClass* cls = GetClass(name);
    if (!cls) throw EClassNotFound("Class " + std::string(name) + " not found");
    return *cls;
}

// Splits at every comma and trims each piece: "a, ,b" gives "a", "", "b", and an empty list gives
// one empty name.
std::vector<std::string> SplitEnumNames(const char* list) {
    std::vector<std::string> names;
    std::string current;
    for (const char* p = list;; ++p) {
        if (*p == ',' || *p == '\0') {
            names.push_back(Trim(current));
            current.clear();
            if (*p == '\0') break;
        } else {
            current += *p;
        }
    }
    return names;
}

namespace dfm {

void Mismatch(const TDfmValue& value, const char* expected) {
    throw EReadError("Form text line " + std::to_string(value.Line) + ": " + expected + " expected, found " +
                     value.Describe());
}

// Returns the position of `name` in `names`, first match without regard to case: names
// {"alNone","alTop"} and "ALTOP" give 1. An unknown name raises EReadError carrying the value's
// line.
int EnumValue(const std::vector<std::string>& names, const TDfmValue& value, const std::string& name) {
    if (value.Type != TDfmValue::Kind::Ident && value.Type != TDfmValue::Kind::Set) Mismatch(value, "an identifier");
    for (size_t i = 0; i < names.size(); ++i)
        if (SameText(names[i], name)) return static_cast<int>(i);
    throw EReadError("Form text line " + std::to_string(value.Line) + ": invalid property value '" + name + "'");
}

}  // namespace dfm
