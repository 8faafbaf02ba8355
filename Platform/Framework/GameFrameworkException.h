// The framework's own failure: what its operations (and the waits on them) raise with the
// framework's error text.
#pragma once

#include <stdexcept>

namespace Platform::Framework {

class GameFrameworkException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace Platform::Framework
