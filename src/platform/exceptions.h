#pragma once

#include <exception>
#include <string>
#include <utility>

namespace platform {

// Base of the errors that the platform layer raises; the message is shown to the user as it is.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a valid number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The system could not create a thread.
class EThread : public Exception {
public:
    using Exception::Exception;
};

}  // namespace platform
