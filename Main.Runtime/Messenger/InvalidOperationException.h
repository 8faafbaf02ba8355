// The failure kind a messenger handler throws to drop out of one send without ending it: the send
// skips that handler's result and goes on with the next handler.
#pragma once

#include <stdexcept>

namespace Main::Runtime {

class InvalidOperationException : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

} // namespace Main::Runtime
