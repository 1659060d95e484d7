#pragma once
// State a World owns for code whose API is static (single instances, balance caches, run
// flags): one value per type, made (value-initialised) on first use and destroyed with the
// world, so two worlds in one process never share it.
//
//   struct RunFlags { bool isWin = false; };
//   world.State<RunFlags>().isWin = true;
//
// Lookups go by the address of a per-type constant, not by type name: a pointer hash.

#include <memory>
#include <unordered_map>

namespace engine {

class WorldState {
  public:
    template <typename T>
    T& Get() {
        auto it = values_.find(&Key<T>::tag);
        if (it == values_.end())
            it = values_
                     .emplace(&Key<T>::tag,
                              Holder(new T(), [](void* p) { delete static_cast<T*>(p); }))
                     .first;
        return *static_cast<T*>(it->second.get());
    }

  private:
    template <typename T>
    struct Key {
        static constexpr char tag = 0;
    };
    using Holder = std::unique_ptr<void, void (*)(void*)>;
    std::unordered_map<const void*, Holder> values_;
};

}  // namespace engine
