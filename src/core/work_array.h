#pragma once
// A float array for work that every stage fills before it reads: sized without being zeroed
// first, since zeroing millions of values that are written at once is pure cost.

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace kestrel {

/// The standard allocator, except that a value made without arguments is left unset.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  UnsetAllocator() = default;
  template <typename U>
  UnsetAllocator(const UnsetAllocator<U>&) noexcept {}

  template <typename U>
  void construct(U* at) noexcept {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Arguments>
  void construct(U* at, Arguments&&... arguments) {
    ::new (static_cast<void*>(at)) U(std::forward<Arguments>(arguments)...);
  }
};

/// Floats that `resize` leaves unset: only for arrays whose every element is written before
/// it is read.
using WorkArray = std::vector<float, UnsetAllocator<float>>;

}  // namespace kestrel
