// Identities of messenger handlers.
#include "Main.Runtime/Messenger/RegistFunction.h"

#include <atomic>

namespace Main::Runtime {

// Gives handlers an identity kept beside the std::function, which cannot itself be compared: a
// free function is known by its address, a callable by a number drawn from a counter.
RegistFunction RegistFunction::FromFunction(Platform::Core::Object (*function)(const Platform::Core::Object&))
{
    RegistFunction f;
    f.m_Call = function;
    f.m_Target = reinterpret_cast<const void*>(function);
    return f;
}

RegistFunction RegistFunction::FromCallable(std::function<Signature> callable)
{
    // Starts at 1 because 0 means "no token" in the comparison.
    static std::atomic<uint64_t> nextToken{1};
    RegistFunction f;
    f.m_Call = std::move(callable);
    f.m_Token = nextToken.fetch_add(1, std::memory_order_relaxed);
    return f;
}

Platform::Core::Object RegistFunction::operator()(const Platform::Core::Object& pSender) const
{
    return m_Call(pSender);
}

bool operator==(const RegistFunction& a, const RegistFunction& b)
{
    // One token is enough to decide: 7 against 0 is unequal, so a callable never matches a bound
    // method.
    if (a.m_Token != 0 || b.m_Token != 0) {
        return a.m_Token == b.m_Token;
    }
    return a.m_Target == b.m_Target && a.m_OwnerType == b.m_OwnerType && a.m_Method == b.m_Method;
}

} // namespace Main::Runtime
