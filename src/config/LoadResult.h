#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Contract.h"

// What loading a configuration file gave: the object, or every problem found, each one
// line naming the file, the JSON path, what was expected and what was found. Either way
// it also carries the warnings: what the game plays but a designer may not have meant.
template <typename T>
class [[nodiscard]] LoadResult {
  public:
    static LoadResult Success(std::unique_ptr<T> value, std::vector<std::string>&& warnings = {}) {
        PC_ASSERT(value != nullptr, "a success holds its object");
        LoadResult result;
        result.value_ = std::move(value);
        result.warnings_ = std::move(warnings);
        return result;
    }
    static LoadResult Failure(std::vector<std::string>&& problems, std::vector<std::string>&& warnings = {}) {
        PC_ASSERT(!problems.empty(), "a failure names its problems");
        LoadResult result;
        result.problems_ = std::move(problems);
        result.warnings_ = std::move(warnings);
        return result;
    }

    [[nodiscard]] bool ok() const { return value_ != nullptr; }
    // The loaded object; only when ok().
    [[nodiscard]] T& value() const {
        PC_ASSERT(ok(), "only a success holds an object");
        return *value_;
    }
    // Hands the loaded object over; only when ok().
    [[nodiscard]] std::unique_ptr<T> Take() {
        PC_ASSERT(ok(), "only a success holds an object");
        return std::move(value_);
    }
    // Every problem, in file order; empty when ok().
    [[nodiscard]] const std::vector<std::string>& problems() const { return problems_; }
    // Every warning, in file order, whether loaded or not.
    [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }
    // The first problem, the one line the game prints before it exits.
    [[nodiscard]] const std::string& message() const {
        PC_ASSERT(!ok(), "only a failure has a message");
        return problems_.front();
    }

  private:
    LoadResult() = default;

    std::unique_ptr<T> value_;
    std::vector<std::string> problems_;
    std::vector<std::string> warnings_;
};
