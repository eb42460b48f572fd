#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace ecs {

class IComponent;

// The component of every entity at every index, by entity id, in pages of
// consecutive ids. A pass over many entities that reads one index reads one
// page after another; a page is made only when an entity in its range first
// gets a component at that index, so unused indexes cost one pointer per page.
// Each page also holds its entities' presence bits at its index.
class ComponentSlots {
  public:
    static constexpr int kPageBits = 10;
    static constexpr int kPageSize = 1 << kPageBits;

    explicit ComponentSlots(int totalComponents)
        : totalComponents_(static_cast<std::size_t>(totalComponents)),
          rowBytes_((totalComponents_ + 7) / 8),
          rowWords_((rowBytes_ + 7) / 8),
          lastWordMask_(LastWordMask(rowBytes_)),
          rows_(kRowReadSlack, 0) {}

    // Room for the tables of this many ids; the pages themselves are still made on first use.
    void Reserve(int ids) {
        const auto count = static_cast<std::size_t>(ids);
        pages_.reserve((count + kPageSize - 1) / kPageSize * totalComponents_);
        rows_.reserve(count * rowBytes_ + kRowReadSlack);
    }

    // Makes the pages that ids below `ids` could need at any index, kept until an
    // index first needs one.
    void MakePages(int ids) {
        const auto rows = (static_cast<std::size_t>(ids) + kPageSize - 1) / kPageSize;
        const std::size_t wanted = rows * totalComponents_;
        owned_.reserve(wanted);
        spare_.reserve(wanted);
        while (owned_.size() + spare_.size() < wanted) {
            spare_.push_back(std::make_unique<Page>());
        }
    }

    // Makes room for one more entity id (ids come in order from 0).
    void AddId(int id) {
        if (id % kPageSize == 0) {
            pages_.insert(pages_.end(), totalComponents_, EmptyPage());
        }
        rows_.resize((static_cast<std::size_t>(id) + 1) * rowBytes_ + kRowReadSlack, 0);
    }

    // Whether the entity with the id has a component at the index: one bit per
    // entity and index, so that a filter over many entities stays in the cache.
    [[nodiscard]] bool Has(int index, int id) const {
        return ((PresenceWord(*PageOf(index, id), id) >> (static_cast<unsigned>(id) % 64)) & 1U) != 0;
    }
    // The same answer from the entity's own row of bits, for questions about
    // many indexes of one entity (matchers, destroy).
    [[nodiscard]] bool HasInRow(int index, int id) const {
        const auto slot = static_cast<std::size_t>(index);
        return ((RowOf(id)[slot / 8] >> (slot % 8)) & 1U) != 0;
    }
    // The lowest index from `from` on that the entity with the id has, or -1.
    [[nodiscard]] int NextPresent(int id, int from) const {
        // Eight bytes of the row at a time, as one word; the bits past the row belong to the next one.
        static_assert(std::endian::native == std::endian::little);
        const std::uint8_t* row = RowOf(id);
        std::uint64_t keep = ~std::uint64_t{0} << (static_cast<unsigned>(from) % 64);
        for (auto word = static_cast<std::size_t>(from) / 64; word < rowWords_; ++word) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, row + word * 8, sizeof bits);
            bits &= word + 1 == rowWords_ ? keep & lastWordMask_ : keep;
            if (bits != 0) {
                return static_cast<int>(word * 64) + std::countr_zero(bits);
            }
            keep = ~std::uint64_t{0};
        }
        return -1;
    }

    // The component of the entity with the id at the index, or null.
    [[nodiscard]] IComponent* Get(int index, int id) const {
        return PageOf(index, id)->components[static_cast<std::size_t>(id) % kPageSize];
    }

    // Stores the entity's component at the index (null for none) and its presence bits.
    void Set(int index, int id, IComponent* component) {
        Page*& page = PageOf(index, id);
        if (page == EmptyPage()) {
            if (component == nullptr) {
                return;
            }
            if (spare_.empty()) {
                owned_.push_back(std::make_unique<Page>());
            } else {
                owned_.push_back(std::move(spare_.back()));
                spare_.pop_back();
            }
            page = owned_.back().get();
        }
        page->components[static_cast<std::size_t>(id) % kPageSize] = component;
        SetBit(PresenceWord(*page, id), static_cast<unsigned>(id) % 64, component != nullptr);
        // The row's bit is changed in the word that NextPresent reads, so that a read
        // right after the write (as when destroying) is served from the write.
        const auto slot = static_cast<std::size_t>(index);
        std::uint8_t* word = rows_.data() + static_cast<std::size_t>(id) * rowBytes_ + slot / 64 * 8;
        std::uint64_t bits = 0;
        std::memcpy(&bits, word, sizeof bits);
        SetBit(bits, slot % 64, component != nullptr);
        std::memcpy(word, &bits, sizeof bits);
    }

  private:
    // The components of kPageSize consecutive ids at one index, and which of them are there.
    struct Page {
        std::array<IComponent*, kPageSize> components{};
        std::array<std::uint64_t, kPageSize / 64> present{};
    };

    // The bits of the last word of a row that are the row's own.
    static std::uint64_t LastWordMask(std::size_t rowBytes) {
        const std::size_t inLast = rowBytes % 8 == 0 ? 8 : rowBytes % 8;
        return inLast == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (inLast * 8)) - 1;
    }
    template <class TWord>
    static void SetBit(TWord& word, std::size_t bit, bool value) {
        const auto mask = static_cast<TWord>(TWord{1} << bit);
        word = static_cast<TWord>(value ? (word | mask) : (word & ~mask));
    }
    [[nodiscard]] const std::uint8_t* RowOf(int id) const {
        return rows_.data() + static_cast<std::size_t>(id) * rowBytes_;
    }
    // Shared by every page not yet made; only ever read.
    static Page* EmptyPage() {
        static Page empty;
        return &empty;
    }
    [[nodiscard]] Page* const& PageOf(int index, int id) const {
        return pages_[(static_cast<std::size_t>(id) >> kPageBits) * totalComponents_ +
                      static_cast<std::size_t>(index)];
    }
    [[nodiscard]] Page*& PageOf(int index, int id) {
        return pages_[(static_cast<std::size_t>(id) >> kPageBits) * totalComponents_ +
                      static_cast<std::size_t>(index)];
    }

    [[nodiscard]] static const std::uint64_t& PresenceWord(const Page& page, int id) {
        return page.present[static_cast<std::size_t>(id) % kPageSize / 64];
    }
    [[nodiscard]] static std::uint64_t& PresenceWord(Page& page, int id) {
        return page.present[static_cast<std::size_t>(id) % kPageSize / 64];
    }

    std::size_t totalComponents_;
    std::size_t rowBytes_;
    std::size_t rowWords_;
    std::uint64_t lastWordMask_;
    // The presence bits again, by entity id, rowBytes_ bytes each: no more room than the
    // indexes need. Zeros follow the last row, so that a word read from its
    // start stays inside the vector.
    static constexpr std::size_t kRowReadSlack = sizeof(std::uint64_t) - 1;
    std::vector<std::uint8_t> rows_;
    // Page pointers by page of ids, then by component index.
    std::vector<Page*> pages_;
    std::vector<std::unique_ptr<Page>> owned_;
    // Pages made ahead and not used yet.
    std::vector<std::unique_ptr<Page>> spare_;
};

}  // namespace ecs
