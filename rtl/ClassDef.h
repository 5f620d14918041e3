#pragma once
// Building a class's metaclass: published properties, event handlers and component fields.
//
//   const TMetaClass& TEdit::StaticClass() {
//       static const TMetaClass info = TClassDef<TEdit>("TEdit")
//           .Prop("MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength, 0)
//           .Prop("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
//           .Event("OnChange", &TEdit::OnChange);
//       return info;
//   }
//
// A form class lists its event handlers and the component fields the reader fills:
//
//   const TMetaClass& TForm1::StaticClass() {
//       static const TMetaClass info = TClassDef<TForm1>("TForm1")
//           .Handler(MQ_NAMED(FormCreate))
//           .Field(MQ_NAMED(edtSerialNo));
//       return info;
//   }
//
// Property values convert from the form file by their C++ type: numbers, bool (True/False), std::string,
// enums declared with MQ_ENUM (by identifier), TSet<enum>, TColor and TShortCut (their own names), string
// lists, byte blocks, and pointers to components (resolved by name after the read).

#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "rtl/Component.h"
#include "rtl/Event.h"
#include "rtl/FormReader.h"
#include "rtl/FormText.h"
#include "rtl/Object.h"
#include "rtl/SysUtils.h"
#include "rtl/Types.h"

#define MQ_NAMED(member) #member, &Self::member

// Declares an enumeration whose enumerators form files may name:
//   MQ_ENUM(TAlign, alNone, alTop, alBottom, alLeft, alRight, alClient)
#define MQ_ENUM(Name_, ...)                                                               \
    enum Name_ { __VA_ARGS__ };                                                           \
    inline const std::vector<std::string>& EnumNames(Name_) {                             \
        static const std::vector<std::string> names = SplitEnumNames(#__VA_ARGS__);       \
        return names;                                                                     \
    }

std::vector<std::string> SplitEnumNames(const char* list);

#define MQ_DEFINE_CLASS(Class_)                                                           \
    const TMetaClass& Class_::StaticClass() {                                            \
        static const TMetaClass info = TClassDef<Class_>(#Class_);                        \
        return info;                                                                      \
    }

namespace dfm {

template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames(T{}))>> : std::true_type {};

// A type may bring its own conversion: DfmToValue(value, (T*)nullptr) and ValueToDfm(T).
template <class T, class = void>
struct HasOwnConversion : std::false_type {};
template <class T>
struct HasOwnConversion<T, std::void_t<decltype(DfmToValue(std::declval<const TDfmValue&>(), static_cast<T*>(nullptr)))>>
    : std::true_type {};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type { using Element = E; };

template <class T>
constexpr bool IsComponentPointer = std::is_pointer_v<T> && std::is_base_of_v<TComponent, std::remove_pointer_t<T>>;

[[noreturn]] void Mismatch(const TDfmValue& value, const char* expected);
int EnumValue(const std::vector<std::string>& names, const TDfmValue& value, const std::string& name);

template <class T>
T FromDfm(const TDfmValue& v) {
    using K = TDfmValue::Kind;
    if constexpr (HasOwnConversion<T>::value) {
        return DfmToValue(v, static_cast<T*>(nullptr));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (v.Type == K::Ident && SameText(v.Text, "True")) return true;
        if (v.Type == K::Ident && SameText(v.Text, "False")) return false;
        Mismatch(v, "True or False");
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(HasEnumNames<T>::value, "declare the enum with MQ_ENUM or give it DfmToValue");
        return static_cast<T>(EnumValue(EnumNames(T{}), v, v.Text));
    } else if constexpr (IsSet<T>::value) {
        if (v.Type != K::Set) Mismatch(v, "a set");
        T result;
        using E = typename IsSet<T>::Element;
        for (const std::string& n : v.Names) result.Include(static_cast<E>(EnumValue(EnumNames(E{}), v, n)));
        return result;
    } else if constexpr (std::is_integral_v<T>) {
        if (v.Type != K::Integer) Mismatch(v, "an integer");
        return static_cast<T>(v.Int);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (v.Type == K::Integer) return static_cast<T>(v.Int);
        if (v.Type != K::Float) Mismatch(v, "a number");
        return static_cast<T>(v.Float);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.Type != K::String) Mismatch(v, "a string");
        return v.Text;
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        if (v.Type != K::List) Mismatch(v, "a list of strings");
        std::vector<std::string> out;
        for (const TDfmValue& item : v.Items) out.push_back(FromDfm<std::string>(item));
        return out;
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        if (v.Type != K::Binary) Mismatch(v, "binary data");
        return v.Bytes;
    } else {
        static_assert(sizeof(T) == 0, "no form-file conversion for this property type");
    }
}

template <class T>
TDfmValue ToDfm(const T& value) {
    using K = TDfmValue::Kind;
    TDfmValue v;
    if constexpr (HasOwnConversion<T>::value) {
        return ValueToDfm(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        v.Type = K::Ident;
        v.Text = value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        v.Type = K::Ident;
        v.Text = EnumNames(T{}).at(static_cast<size_t>(value));
    } else if constexpr (IsSet<T>::value) {
        v.Type = K::Set;
        using E = typename IsSet<T>::Element;
        const auto& names = EnumNames(E{});
        for (size_t i = 0; i < names.size(); ++i)
            if (value.Contains(static_cast<E>(i))) v.Names.push_back(names[i]);
    } else if constexpr (std::is_integral_v<T>) {
        v.Int = static_cast<long long>(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        v.Type = K::Float;
        v.Float = value;
    } else if constexpr (std::is_same_v<T, std::string>) {
        v.Type = K::String;
        v.Text = value;
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        v.Type = K::List;
        for (const std::string& s : value) v.Items.push_back(ToDfm(s));
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        v.Type = K::Binary;
        v.Bytes = value;
    } else if constexpr (IsComponentPointer<T>) {
        v.Type = K::Ident;
        v.Text = value ? value->Name() : "nil";
    }
    return v;
}

template <class T>
struct MemberTraits;
template <class C, class R, class... A>
struct MemberTraits<R (C::*)(A...)> {
    using Class = C;
    using Signature = R(A...);
};

}  // namespace dfm

template <class C>
class TClassDef {
public:
    explicit TClassDef(std::string name) {
        FInfo.Name = std::move(name);
        if constexpr (!std::is_same_v<C, TObject>) FInfo.Parent = &C::inherited::StaticClass();
        if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                      std::is_constructible_v<C, TComponent*>)
            FInfo.Construct = [](TComponent* owner) -> TComponent* { return New<C>(owner); };
    }

    // A property read through `get` and written through `set`; `def` is its default.
    template <class G, class S, class D>
    TClassDef& Prop(std::string name, G get, S set, D def) {
        using T = std::decay_t<decltype((std::declval<const C&>().*get)())>;
        return AddProp<T>(std::move(name), get, set, std::optional<T>(static_cast<T>(def)));
    }
    // A property without a default: always written.
    template <class G, class S>
    TClassDef& Prop(std::string name, G get, S set) {
        using T = std::decay_t<decltype((std::declval<const C&>().*get)())>;
        return AddProp<T>(std::move(name), get, set, std::nullopt);
    }

    // A class-type property whose own properties the form file sets ("Font.Height", "Items.Strings") or
    // which reads a value itself ("Panels = <...>").
    template <class G>
    TClassDef& Nested(std::string name, G get) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Nested = [get](TObject* o) -> TPersistent* { return (static_cast<C*>(o)->*get)(); };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    // An event property: the form file names a handler of the root's class.
    template <class Sig>
    TClassDef& Event(std::string name, TEvent<Sig> C::*field) {
        return EventAt<Sig>(std::move(name), [field](const TObject* o) -> TEvent<Sig>& {
            return const_cast<C*>(static_cast<const C*>(o))->*field;
        });
    }
    // An event kept by a part the object owns (a combo box's list): `access` answers the event itself.
    template <class Sig>
    TClassDef& Event(std::string name, TEvent<Sig>& (C::*access)() const) {
        return EventAt<Sig>(std::move(name),
                            [access](const TObject* o) -> TEvent<Sig>& { return (static_cast<const C*>(o)->*access)(); });
    }

    // The stored test of the property named last (or redeclared last): the property is written only while
    // `test` answers true (and its value differs from its default).
    TClassDef& Stored(bool (C::*test)() const) {
        LastProp().Stored = [test](const TObject* o) { return (static_cast<const C*>(o)->*test)(); };
        return *this;
    }
    // A property that is never written (false), or always written when it differs from its default (true).
    TClassDef& Stored(bool stored) {
        if (stored) LastProp().Stored = nullptr;
        else LastProp().Stored = [](const TObject*) { return false; };
        return *this;
    }
    // Takes over an inherited property so that this class can give it another stored test:
    //   .Redeclare("Hint").Stored(false)
    TClassDef& Redeclare(const std::string& name) {
        const TPropInfo* inherited = FInfo.Parent ? FInfo.Parent->FindProp(name) : nullptr;
        if (!inherited) throw EPropertyError("Cannot redeclare " + name + ": " + FInfo.Name + " inherits no such property");
        FInfo.Props.push_back(*inherited);
        return *this;
    }

    // A published event handler of this (form) class.
    template <class M>
    TClassDef& Handler(std::string name, M method) {
        using Sig = typename dfm::MemberTraits<M>::Signature;
        using Cls = typename dfm::MemberTraits<M>::Class;
        THandlerInfo h;
        h.Name = std::move(name);
        h.Signature = &typeid(TEvent<Sig>);
        h.Bind = [method](TObject* root, void* out) {
            *static_cast<TEvent<Sig>*>(out) = TEvent<Sig>(static_cast<Cls*>(static_cast<C*>(root)), method);
        };
        FInfo.Handlers.push_back(std::move(h));
        return *this;
    }

    // A component field of this (form) class, filled with the component of that name.
    template <class T>
    TClassDef& Field(std::string name, T* C::*field) {
        static_assert(std::is_base_of_v<TComponent, T>);
        TFieldInfo f;
        f.Name = std::move(name);
        f.Assign = [field](TObject* root, TComponent* component) {
            T* typed = dynamic_cast<T*>(component);
            if (!typed) return false;
            static_cast<C*>(root)->*field = typed;
            return true;
        };
        FInfo.Fields.push_back(std::move(f));
        return *this;
    }

    operator TMetaClass() { return std::move(FInfo); }

private:
    template <class T, class G, class S>
    TClassDef& AddProp(std::string name, G get, S set, std::optional<T> def) {
        TPropInfo p;
        p.Name = std::move(name);
        if constexpr (dfm::IsComponentPointer<T>) {
            p.Set = [set, n = p.Name](TObject* o, const TDfmValue& v, TReader& reader) {
                if (v.Type != TDfmValue::Kind::Ident) reader.Fail(v.Line, n + ": a component name expected");
                C* target = static_cast<C*>(o);
                reader.AddFixup(v.Text, v.Line, [target, set, n, line = v.Line, &reader](TComponent* c) {
                    auto* typed = dynamic_cast<T>(c);
                    if (!typed) reader.Fail(line, n + ": '" + c->Name() + "' has the wrong class");
                    (target->*set)(typed);
                });
            };
        } else {
            p.Set = [set](TObject* o, const TDfmValue& v, TReader&) { (static_cast<C*>(o)->*set)(dfm::FromDfm<T>(v)); };
        }
        p.Get = [get, def](const TObject* o, const TComponent*, TDfmValue& out) {
            const T value = (static_cast<const C*>(o)->*get)();
            if (def && value == *def) return false;
            if constexpr (dfm::IsComponentPointer<T>) {
                if (!value) return false;  // no reference is the default of every reference
            }
            out = dfm::ToDfm<T>(value);
            return true;
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    // The event property over `event(object)`, the event to bind and to name.
    template <class Sig, class F>
    TClassDef& EventAt(std::string name, F event) {
        TPropInfo p;
        p.Name = std::move(name);
        p.Set = [event, n = p.Name](TObject* o, const TDfmValue& v, TReader& reader) {
            if (v.Type != TDfmValue::Kind::Ident) reader.Fail(v.Line, n + ": a method name expected");
            TComponent* root = reader.Root();
            const THandlerInfo* h = root->ClassType()->FindHandler(v.Text);
            if (!h) reader.Fail(v.Line, "Method '" + v.Text + "' not found in " + root->ClassName());
            if (*h->Signature != typeid(TEvent<Sig>))
                reader.Fail(v.Line, "Method '" + v.Text + "' does not fit event " + n);
            h->Bind(root, &event(o));
        };
        p.Get = [event](const TObject* o, const TComponent* root, TDfmValue& out) {
            const TEvent<Sig>& e = event(o);
            if (!e || !root) return false;
            // The handler's name: the published handler of the root that binds to an equal event.
            for (const TMetaClass* m = root->ClassType(); m; m = m->Parent)
                for (const THandlerInfo& h : m->Handlers) {
                    if (*h.Signature != typeid(TEvent<Sig>)) continue;
                    TEvent<Sig> probe;
                    h.Bind(const_cast<TComponent*>(root), &probe);
                    if (probe == e) {
                        out.Type = TDfmValue::Kind::Ident;
                        out.Text = h.Name;
                        return true;
                    }
                }
            return false;
        };
        FInfo.Props.push_back(std::move(p));
        return *this;
    }

    TPropInfo& LastProp() {
        if (FInfo.Props.empty()) throw EPropertyError(FInfo.Name + ": a stored test needs a property before it");
        return FInfo.Props.back();
    }

    TMetaClass FInfo;
};
