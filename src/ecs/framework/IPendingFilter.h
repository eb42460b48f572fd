#pragma once

namespace ecs {

// A pass over collected entities that filters each one only when it reaches
// it, which gives the same answers as filtering all first for as long as
// nothing the filter reads, or what the pass retains, changes or is looked at.
// The context has the pass filter the rest before any such operation.
class IPendingFilter {
  public:
    // Filters every entity of the pass not filtered yet; called at most once per pass.
    virtual void FilterRest() = 0;

  protected:
    ~IPendingFilter() = default;
};

}  // namespace ecs
