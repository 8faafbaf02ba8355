// The messenger's handler: takes the sender's object, returns an object. A handler carries an
// identity so that the registration and the removal of "the same handler" find each other: an
// owner and its member function, a free function, or the token of a callable (copies of one
// RegistFunction share its token).
#pragma once

#include "Platform/Core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>

namespace Main::Runtime {

class RegistFunction
{
public:
    using Signature = Platform::Core::Object(const Platform::Core::Object& pSender);

    RegistFunction() = default;

    // An owner's member function. Equal to every other binding of the same owner and method. The
    // owner must unregister before it goes away.
    template <typename C>
    static RegistFunction Bind(C* owner, Platform::Core::Object (C::*method)(const Platform::Core::Object&))
    {
        RegistFunction f;
        f.m_Call = [owner, method](const Platform::Core::Object& sender) { return (owner->*method)(sender); };
        f.setMethodIdentity(owner, method);
        return f;
    }

    // The same for a shared owner, held weakly: once the owner is gone the handler is skipped
    // (IsExpired) instead of calling into a destroyed object.
    template <typename C>
    static RegistFunction Bind(const std::shared_ptr<C>& owner,
                               Platform::Core::Object (C::*method)(const Platform::Core::Object&))
    {
        RegistFunction f;
        std::weak_ptr<C> weak = owner;
        f.m_Call = [weak, method](const Platform::Core::Object& sender) {
            auto locked = weak.lock();
            return locked ? ((*locked).*method)(sender) : Platform::Core::Object();
        };
        f.m_Alive = [weak] { return !weak.expired(); };
        f.setMethodIdentity(owner.get(), method);
        return f;
    }

    // A free function: equal to every handler made from the same function.
    static RegistFunction FromFunction(Platform::Core::Object (*function)(const Platform::Core::Object&));

    // Any callable, with a fresh identity: keep the RegistFunction (or a copy) to remove it.
    static RegistFunction FromCallable(std::function<Signature> callable);

    Platform::Core::Object operator()(const Platform::Core::Object& pSender) const;
    explicit operator bool() const { return static_cast<bool>(m_Call); }
    // True once a weakly held owner is gone.
    bool IsExpired() const { return m_Alive && !m_Alive(); }

    friend bool operator==(const RegistFunction& a, const RegistFunction& b);

private:
    // Member function pointers of the Itanium ABI are two words for every class.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    template <typename C, typename M> void setMethodIdentity(const C* owner, M method)
    {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer wider than expected");
        m_Target = owner;
        m_OwnerType = std::type_index(typeid(C));
        std::memcpy(m_Method.data(), &method, sizeof(M));
    }

    std::function<Signature> m_Call;
    std::function<bool()> m_Alive;
    const void* m_Target = nullptr;
    std::type_index m_OwnerType = std::type_index(typeid(void));
    MethodBytes m_Method{};
    // Non-zero for callables: their identity.
    uint64_t m_Token = 0;
};

} // namespace Main::Runtime
