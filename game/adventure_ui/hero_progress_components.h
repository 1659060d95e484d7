#pragma once
// Registers the hero's progress screens for templates: the stats tab (Stat), the skill cards
// (SkillItem, SkillType), the skill-unlocked and evolution panels and their burst (UiBurst).

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterHeroProgressComponents(engine::ComponentRegistry& registry);

}  // namespace game
