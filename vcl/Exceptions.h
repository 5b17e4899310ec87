#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A design that names something unknown or carries a bad value. Where the fault is
// in one property, it is named, for the reader to give that property's line.
class EReadError : public Exception {
public:
    explicit EReadError(const std::string& message, std::string property = {})
        : Exception(message), property_(std::move(property)) {}
    const std::string& Property() const { return property_; }

private:
    std::string property_;
};

// A request the state of a control forbids, as focusing a hidden one.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

} // namespace vcl
