#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace ecs {

// The listeners registered on one entity, in registration order. A lone
// listener, the usual case, is kept inline; two or more live in a heap list
// that is kept, with its capacity, when the list shrinks or is cleared.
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
    ~ListenerList() = default;

    [[nodiscard]] std::size_t size() const {
        if (lone_ != nullptr) {
            return 1;
        }
        return many_ ? many_->size() : 0;
    }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] const_iterator begin() const { return lone_ != nullptr || !many_ ? &lone_ : many_->data(); }
    [[nodiscard]] const_iterator end() const { return begin() + size(); }
    [[nodiscard]] TListener* front() const { return *begin(); }

    void push_back(TListener* listener) {
        if (lone_ == nullptr && (!many_ || many_->empty())) {
            lone_ = listener;
            return;
        }
        if (!many_) {
            many_ = std::make_unique<std::vector<TListener*>>();
        }
        if (lone_ != nullptr) {
            many_->push_back(lone_);
            lone_ = nullptr;
        }
        many_->push_back(listener);
    }
    // Drops the first registration of the listener, if any.
    void EraseFirst(TListener* listener) {
        if (lone_ != nullptr) {
            lone_ = lone_ == listener ? nullptr : lone_;
        } else if (many_) {
            const auto found = std::find(many_->begin(), many_->end(), listener);
            if (found != many_->end()) {
                many_->erase(found);
            }
        }
    }
    void clear() {
        lone_ = nullptr;
        if (many_) {
            many_->clear();
        }
    }
    void swap(ListenerList& other) noexcept {
        std::swap(lone_, other.lone_);
        many_.swap(other.many_);
    }

    friend bool operator==(const ListenerList& list, const std::vector<TListener*>& listeners) {
        return std::equal(list.begin(), list.end(), listeners.begin(), listeners.end());
    }

  private:
    TListener* lone_ = nullptr;  // set only while it is the one listener
    std::unique_ptr<std::vector<TListener*>> many_;
};

}  // namespace ecs
