#pragma once
// Declares the rig components' template fields. The program's RegisterAllComponents calls it.
//
//   { "type": "SkeletonAnimation",
//     "fields": { "rig": "hero", "startAnimation": "idle", "startLoop": true,
//                 "startSkin": "skin1", "timeScale": 1, "sortingLayer": "Foreground", "order": 0,
//                 "color": "#FFFFFF" } }
//
//   { "type": "SkeletonGraphic",   (on a UI element, with a RectTransform)
//     "fields": { "rig": "hero", "startAnimation": "idle", "startLoop": true,
//                 "startSkin": "skin1", "timeScale": 1, "unscaledTime": false,
//                 "rigScale": 100, "color": "#FFFFFF00", "enabled": true,
//                 "raycastTarget": false } }

namespace engine {

class ComponentRegistry;

void RegisterRigComponents(ComponentRegistry& registry);

}  // namespace engine
