#pragma once
// Object templates by path ("Levels/level7", "Managers/SoundManager"). The World asks its
// template source to build an object tree; the JSON template library implements this, and
// FactoryTemplates stands in for it with code factories (tests, built-in objects).

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Object;
class World;

class TemplateSource {
  public:
    virtual ~TemplateSource() = default;
    virtual bool Exists(std::string_view path) const = 0;
    // Builds the template's objects under `parent` (or at the root) inside the World's current
    // spawn batch. Returns the root object, or null after logging why it failed; a failed
    // build leaves no objects behind.
    virtual Object* Build(World& world, std::string_view path, Object* parent) = 0;
};

class FactoryTemplates : public TemplateSource {
  public:
    using Factory = std::function<Object*(World&, Object* parent)>;
    void Register(std::string path, Factory factory) {
        factories_[std::move(path)] = std::move(factory);
    }
    bool Exists(std::string_view path) const override {
        return factories_.find(std::string(path)) != factories_.end();
    }
    Object* Build(World& world, std::string_view path, Object* parent) override;

  private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
