#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace ecs {

class IComponent;

// The component of every entity at every index, by entity id, in pages of
// consecutive ids. A pass over many entities that reads one index reads one
// page after another; a page is made only when an entity in its range first
// gets a component at that index, so unused indexes cost one pointer per page.
class ComponentSlots {
  public:
    static constexpr int kPageBits = 10;
    static constexpr int kPageSize = 1 << kPageBits;

    explicit ComponentSlots(int totalComponents)
        : totalComponents_(static_cast<std::size_t>(totalComponents)) {}

    // Makes room for one more entity id (ids come in order from 0).
    void AddId(int id) {
        if (id % kPageSize == 0) {
            pages_.insert(pages_.end(), totalComponents_, EmptyPage());
        }
    }

    [[nodiscard]] IComponent* Get(int index, int id) const {
        return PageOf(index, id)[static_cast<std::size_t>(id) % kPageSize];
    }

    void Set(int index, int id, IComponent* component) {
        IComponent**& page = PageOf(index, id);
        if (page == EmptyPage()) {
            if (component == nullptr) {
                return;
            }
            owned_.push_back(std::make_unique<IComponent*[]>(kPageSize));
            page = owned_.back().get();
        }
        page[static_cast<std::size_t>(id) % kPageSize] = component;
    }

  private:
    // Shared by every page not yet made; only ever read.
    static IComponent** EmptyPage() {
        static std::array<IComponent*, kPageSize> empty{};
        return empty.data();
    }
    [[nodiscard]] IComponent** const& PageOf(int index, int id) const {
        return pages_[(static_cast<std::size_t>(id) >> kPageBits) * totalComponents_ +
                      static_cast<std::size_t>(index)];
    }
    [[nodiscard]] IComponent**& PageOf(int index, int id) {
        return pages_[(static_cast<std::size_t>(id) >> kPageBits) * totalComponents_ +
                      static_cast<std::size_t>(index)];
    }

    std::size_t totalComponents_;
    // Page pointers by page of ids, then by component index.
    std::vector<IComponent**> pages_;
    std::vector<std::unique_ptr<IComponent*[]>> owned_;
};

}  // namespace ecs
