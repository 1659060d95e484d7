#pragma once
// Per-world registry of services (settings store, calendar clock, audio, adverts ...), looked
// up by type. It replaces process-wide engine singletons so every test gets its own set.
// The registry does not own the services.

#include <typeindex>
#include <unordered_map>

namespace engine {

class Services {
  public:
    template <typename T>
    void Set(T* service) {
        if (service)
            map_[std::type_index(typeid(T))] = service;
        else
            map_.erase(std::type_index(typeid(T)));
    }
    // Forgets T's service when it is `service` (one registered since stays).
    template <typename T>
    void Remove(const T* service) {
        if (service && Get<T>() == service) Set<T>(nullptr);
    }
    // The service registered under T, or null.
    template <typename T>
    T* Get() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

  private:
    std::unordered_map<std::type_index, void*> map_;
};

}  // namespace engine
