#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ecs {

// The listeners registered on one entity, in registration order, in one
// word: a lone listener, the usual case, is the word itself; two or more live
// in a heap list that the word points to (marked by its lowest bit), kept
// with its capacity when the list shrinks or is cleared.
template <class TListener>
class ListenerList {
  public:
    using value_type = TListener*;
    using const_iterator = TListener* const*;
    using iterator = const_iterator;
    using size_type = std::size_t;

    ListenerList() = default;
    ListenerList(const ListenerList& other) { *this = other; }
    ListenerList& operator=(const ListenerList& other) {
        if (this != &other) {
            clear();
            for (TListener* listener : other) {
                push_back(listener);
            }
        }
        return *this;
    }
    ListenerList& operator=(const std::vector<TListener*>& listeners) {
        clear();
        for (TListener* listener : listeners) {
            push_back(listener);
        }
        return *this;
    }
    ~ListenerList() { delete Many(); }

    // The listeners in the order they were added, as a read-only range.
    [[nodiscard]] std::size_t size() const {
        if (std::vector<TListener*>* many = Many()) {
            return many->size();
        }
        return word_ != nullptr ? 1 : 0;
    }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] const_iterator begin() const {
        std::vector<TListener*>* many = Many();
        return many != nullptr ? many->data() : &word_;
    }
    [[nodiscard]] const_iterator end() const { return begin() + size(); }
    [[nodiscard]] TListener* front() const { return *begin(); }

    // Adds a listener at the end; the range moves to the heap from the second one on.
    void push_back(TListener* listener) {
        if (word_ == nullptr) {
            word_ = listener;
            return;
        }
        std::vector<TListener*>* many = Many();
        if (many == nullptr) {
            many = new std::vector<TListener*>{word_};
            word_ = Marked(many);
        }
        many->push_back(listener);
    }
    // Drops the first registration of the listener, if any.
    void EraseFirst(TListener* listener) {
        if (std::vector<TListener*>* many = Many()) {
            const auto found = std::find(many->begin(), many->end(), listener);
            if (found != many->end()) {
                many->erase(found);
            }
        } else if (word_ == listener) {
            word_ = nullptr;
        }
    }
    // Removes every listener.
    void clear() {
        if (std::vector<TListener*>* many = Many()) {
            many->clear();
        } else {
            word_ = nullptr;
        }
    }
    // Swaps the two lists without copying them.
    void swap(ListenerList& other) noexcept { std::swap(word_, other.word_); }

    friend bool operator==(const ListenerList& list, const std::vector<TListener*>& listeners) {
        return std::equal(list.begin(), list.end(), listeners.begin(), listeners.end());
    }

  private:
    static constexpr std::uintptr_t kManyBit = 1;
    // Listeners (objects with a virtual table) are aligned, so their lowest address bit is free.
    static_assert(alignof(TListener) >= 2);

    // The marked word is the heap list's own address with its lowest bit set, so the
    // address comes back from the integer unchanged.
    [[nodiscard]] std::vector<TListener*>* Many() const {
        const auto bits = reinterpret_cast<std::uintptr_t>(word_);
        return (bits & kManyBit) != 0
                   ? reinterpret_cast<std::vector<TListener*>*>(bits & ~kManyBit)  // NOLINT(performance-no-int-to-ptr)
                   : nullptr;
    }
    static TListener* Marked(std::vector<TListener*>* many) {
        return reinterpret_cast<TListener*>(  // NOLINT(performance-no-int-to-ptr): see Many
            reinterpret_cast<std::uintptr_t>(many) | kManyBit);
    }

    // The lone listener, or the heap list marked by the lowest bit, or null.
    TListener* word_ = nullptr;
};

}  // namespace ecs
