#pragma once
// The one place a program lists the component types its templates may name. It is declared here
// and defined by the code that knows the types: the game's library defines it to register the
// engine's components and its own, and tools that check templates (tools/validate) link that
// definition. A program that never calls it need not define it.

namespace engine {

class ComponentRegistry;

void RegisterAllComponents(ComponentRegistry& registry);

}  // namespace engine
