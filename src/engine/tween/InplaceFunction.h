#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/platform/Contract.h"

namespace engine {

template <typename Signature, std::size_t Capacity>
class InplaceFunction;

// A callable kept inside the object, in Capacity bytes: making, moving and
// calling it never touch the heap. A callable that does not fit is a compile
// error, not a silent allocation. Move-only.
template <typename R, typename... Args, std::size_t Capacity>
class InplaceFunction<R(Args...), Capacity> {
  public:
    InplaceFunction() = default;

    // Implicit, as it stands in for a lambda; the requires clause keeps it from taking an
    // InplaceFunction, which the forwarding-reference check cannot see.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, InplaceFunction> &&
             std::is_invocable_r_v<R, std::remove_cvref_t<F>&, Args...>)
        // NOLINTNEXTLINE(google-explicit-constructor,bugprone-forwarding-reference-overload)
        InplaceFunction(F&& callable) {
        using Stored = std::remove_cvref_t<F>;
        static_assert(sizeof(Stored) <= Capacity,
                      "the callable does not fit: capture less or raise the capacity");
        static_assert(alignof(Stored) <= alignof(std::max_align_t));
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
        ops_ = &kOps<Stored>;
    }

    InplaceFunction(InplaceFunction&& other) noexcept { TakeFrom(other); }

    InplaceFunction& operator=(InplaceFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }

    InplaceFunction(const InplaceFunction&) = delete;
    InplaceFunction& operator=(const InplaceFunction&) = delete;

    ~InplaceFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    // Must hold a callable.
    R operator()(Args... args) const {
        PC_ASSERT(ops_ != nullptr, "calling an empty InplaceFunction");
        return ops_->call(storage_, std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*call)(void* callable, Args&&... args);
        void (*move)(void* to, void* from);
        void (*destroy)(void* callable);
    };

    template <typename F>
    static constexpr Ops kOps{
        [](void* callable, Args&&... args) -> R {
            return std::invoke(*static_cast<F*>(callable), std::forward<Args>(args)...);
        },
        [](void* to, void* from) {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* callable) { static_cast<F*>(callable)->~F(); },
    };

    void TakeFrom(InplaceFunction& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->move(storage_, other.storage_);
            ops_ = std::exchange(other.ops_, nullptr);
        }
    }

    void Reset() {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

    // Mutable: calling may change the callable's own state, as std::function allows.
    alignas(std::max_align_t) mutable std::byte storage_[Capacity]{};
    const Ops* ops_ = nullptr;
};

}  // namespace engine
