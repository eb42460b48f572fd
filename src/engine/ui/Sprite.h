#pragma once

#include <string>
#include <utility>

namespace engine {

// A reference to a named image asset; the renderer resolves the name.
class Sprite {
  public:
    Sprite() = default;
    explicit Sprite(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return name_.empty(); }
    bool operator==(const Sprite&) const = default;

  private:
    std::string name_;
};

}  // namespace engine
