#pragma once

#include <string>
#include <vector>

#include "engine/services/IUrlOpener.h"

namespace engine {

// A browser that opens nothing: remembers the addresses it was given.
class RecordingUrlOpener final : public IUrlOpener {
  public:
    Status OpenUrl(const std::string& url) override {
        opened_.push_back(url);
        return Status::Ok();
    }

    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine
