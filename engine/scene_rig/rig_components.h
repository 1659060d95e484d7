#pragma once
// Declares the rig components' template fields. The program's RegisterAllComponents calls it.
//
//   { "type": "SkeletonAnimation",
//     "fields": { "rig": "hero", "startAnimation": "idle", "startLoop": true,
//                 "startSkin": "skin1", "timeScale": 1, "sortingLayer": "Foreground", "order": 0,
//                 "color": "#FFFFFF" } }

namespace engine {

class ComponentRegistry;

void RegisterRigComponents(ComponentRegistry& registry);

}  // namespace engine
