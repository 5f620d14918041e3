#pragma once
// Events: comparable method pointers (an object plus one of its member functions).
//
//   TNotifyEvent OnClick;                     // empty: Assigned() is false
//   OnClick = TNotifyEvent(this, &TForm1::btnOKClick);
//   if (OnClick) OnClick(this);
//
// Two events are equal when they name the same object and the same member function, which is what handler
// lists need to find and remove a handler again (a std::function cannot be compared).

#include <cstring>
#include <type_traits>

class TObject;

template <class Sig>
class TEvent;

template <class R, class... A>
class TEvent<R(A...)> {
    struct Probe { virtual ~Probe() = default; void F(); };
    // Large enough for any member function pointer of this ABI.
    using Code = unsigned char[sizeof(&Probe::F) * 2];
    using Thunk = R (*)(void* data, const Code& code, A... args);

public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    template <class O, class C>
    TEvent(O* object, R (C::*method)(A...)) : FData(static_cast<C*>(object)), FThunk(&Invoke<C>) {
        static_assert(sizeof(method) <= sizeof(Code));
        std::memcpy(FCode, &method, sizeof(method));
    }

    bool Assigned() const { return FThunk != nullptr; }
    explicit operator bool() const { return Assigned(); }
    // The object the handler belongs to.
    void* Data() const { return FData; }

    R operator()(A... args) const { return FThunk(FData, FCode, static_cast<A>(args)...); }

    friend bool operator==(const TEvent& a, const TEvent& b) {
        return a.FData == b.FData && a.FThunk == b.FThunk && std::memcmp(a.FCode, b.FCode, sizeof(Code)) == 0;
    }

private:
    template <class C>
    static R Invoke(void* data, const Code& code, A... args) {
        R (C::*method)(A...);
        std::memcpy(&method, code, sizeof(method));
        return (static_cast<C*>(data)->*method)(static_cast<A>(args)...);
    }

    void* FData = nullptr;
    Thunk FThunk = nullptr;
    Code FCode{};
};

template <class E>
bool Assigned(const E& event) { return event.Assigned(); }

using TNotifyEvent = TEvent<void(TObject* Sender)>;
