// The address of a record of a pool kept in 32 bits. Every page of every pool lies in the one
// range of address space that the memory objects library reserves at its start, at most
// 32 GB long, so a record (8-byte aligned) is named by its distance from the range's start in
// units of 8 bytes; 0 is none (the range starts with a page header, never with a record). It is
// read and written like a pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(_WIN32) && defined(MEMOBJ_BUILDING)
#define MEMOBJ_API __declspec(dllexport)
#elif defined(_WIN32)
#define MEMOBJ_API __declspec(dllimport)
#else
#define MEMOBJ_API
#endif

/* The start of the library's range of pages, fixed from library start on. */
extern "C" MEMOBJ_API uintptr_t MEMOBJ_SPACE_BASE;

namespace mo {

template <class T>
class PoolAddress {
 public:
  PoolAddress() = default;
  PoolAddress(std::nullptr_t) {}
  PoolAddress(T* p) : v_(p ? static_cast<uint32_t>((reinterpret_cast<uintptr_t>(p) - MEMOBJ_SPACE_BASE) >> 3) : 0) {}

  T* get() const {
    return v_ ? reinterpret_cast<T*>(MEMOBJ_SPACE_BASE + (static_cast<uintptr_t>(v_) << 3)) : nullptr;
  }
  operator T*() const { return get(); }
  T* operator->() const requires(!std::is_void_v<T>) { return get(); }
  template <class U = T>
    requires(!std::is_void_v<U>)
  U& operator*() const { return *get(); }

 private:
  uint32_t v_ = 0;
};

}  // namespace mo
