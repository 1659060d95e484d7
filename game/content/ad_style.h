#pragma once
// The advert stand-in's screens in the game's own panel and button colours, so a sponsored
// break reads as part of the game's interface.

#include "engine/services/ad_overlay.h"

namespace game {

engine::AdOverlayStyle GameAdOverlayStyle();

}  // namespace game
