#pragma once
// Declares the liquid components' template fields. The program's RegisterAllComponents calls
// it. A liquid body is one object with both:
//
//   { "name": "Pool", "components": [
//     { "type": "LiquidEmitter",
//       "fields": { "count": 120, "radius": 0.08, "density": 1, "friction": 0,
//                   "gravityScale": 1, "regionSize": [2, 1], "color": "#CC6600",
//                   "particleTag": "Drop", "particleLayerName": "Liquid",
//                   "particleComponent": "PoolDrop", "emitOnAwake": true } },
//     { "type": "LiquidRenderer",
//       "fields": { "cellSize": 0.04, "reach": 2, "glow": true, "glowColor": "#FF990066",
//                   "band": true, "bandColor": "#FFCC00", "bubbles": true,
//                   "bubbleColor": "#FFDD55", "foam": false, "foamColor": "#FFFFFF",
//                   "sortingLayer": "Default",
//                   "order": 5 } } ] }
//
// `particleLayer` (an int) is the alternative to `particleLayerName`.

namespace engine {

class ComponentRegistry;

void RegisterLiquidComponents(ComponentRegistry& registry);

}  // namespace engine
