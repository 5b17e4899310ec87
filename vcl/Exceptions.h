#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A design that names something unknown or carries a bad value.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// A request the state of a control forbids, as focusing a hidden one.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
