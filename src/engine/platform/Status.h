#pragma once

#include <string>
#include <utility>

namespace engine {

// The outcome of an operation on files, devices or user input: success, or a
// message that says what went wrong and what to do about it.
class [[nodiscard]] Status {
  public:
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    // True when the operation succeeded.
    bool ok() const { return ok_; }
    // The failure message; empty on success.
    const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : ok_(false), message_(std::move(message)) {}

    bool ok_ = true;
    std::string message_;
};

}  // namespace engine
