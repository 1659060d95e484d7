/*
 * Makes the screen utilities known to the component registry under string names, so that templates
 * can use them. A Register call ties a type to its name, and the Field calls chained to it tie
 * further names to member pointers. The names are plain strings, so renaming a C++ member does not
 * change what a template has to write.
 */
#include "game/ui_util/ui_util_components.h"

#include "engine/scene_particles/particle_system.h"
#include "engine/sprite/scene_camera.h"
#include "engine/templates/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui_util/cam_main.h"
#include "game/ui_util/camera_on_page.h"
#include "game/ui_util/camsize.h"
#include "game/ui_util/image_fade.h"
#include "game/ui_util/noti_rw.h"
#include "game/ui_util/particle_auto_destruction.h"
#include "game/ui_util/scale_ui_by_ratio.h"
#include "game/ui_util/tween_control.h"
#include "game/ui_util/ui_button_custom.h"

namespace game {

void RegisterUiUtilComponents(engine::ComponentRegistry& registry) {
    // Names the values of TweenControl::type; a new enumerator needs an entry here to have a name.
    registry.Enum<TypeTween>("TypeTween", {{"move", TypeTween::move}, {"scale", TypeTween::scale}});
    // No fields: Awake sets the button handle, the resting scale and the press flag itself.
    registry.Register<UIButtonCustom>("UIButtonCustom");
    // `ease` is a string member but goes in through Ease, not Field.
    registry.Register<TweenControl>("TweenControl")
        .Field("type", &TweenControl::type)
        .Field("time", &TweenControl::time)
        .Field("delayTime", &TweenControl::delayTime)
        .Ease("ease", &TweenControl::ease)
        .Field("point", &TweenControl::point)
        .Field("start", &TweenControl::start)
        .Field("end", &TweenControl::end)
        .Field("RunOnEnable", &TweenControl::RunOnEnable);
    registry.Register<ImageFade>("ImageFade").Field("imgFade", &ImageFade::imgFade);
    // The limit and the scale are compile-time constants, so there is nothing to set.
    registry.Register<ScaleUIbyRatio>("ScaleUIbyRatio");
    registry.Register<CamMain>("CamMain")
        .Field("thisCam", &CamMain::thisCam)
        .Field("Adventure", &CamMain::Adventure);
    registry.Register<CameraOnPage>("CameraOnPage")
        .Field("cam", &CameraOnPage::cam)
        .Field("page", &CameraOnPage::page);
    registry.Register<Camsize>("Camsize")
        .Field("cam1", &Camsize::cam1)
        .Field("cam2", &Camsize::cam2)
        .Field("fitToAspect", &Camsize::fitToAspect)
        .Field("sizeScale", &Camsize::sizeScale);
    // particleSystems is not listed, as Start clears and refills it.
    registry.Register<ParticleAutoDestruction>("ParticleAutoDestruction");
    registry.Register<NotiRW>("NotiRW")
        .Field("txtNum", &NotiRW::txtNum)
        .Field("imgRw", &NotiRW::imgRw)
        .Field("spritesRW", &NotiRW::spritesRW)
        .Field("txtContent", &NotiRW::txtContent);
}

}  // namespace game
