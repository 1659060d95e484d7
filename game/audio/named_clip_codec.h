/*
 * Lets templates fill a NamedClip field: Check tests the JSON value and returns an error text, or
 * an empty string when it is acceptable, and Decode builds the field from it.
 */
#pragma once
// How templates write a NamedClip field: the clip's name as text, "" for none.

#include "engine/templates/field_codec.h"
#include "game/audio/game_clips.h"
#include "game/audio/named_clip.h"

namespace engine {

template <>
struct FieldCodec<game::NamedClip> {
    using Value = game::NamedClip;
    static constexpr bool kReference = false;
    static std::string Label(const ComponentRegistry&) { return "clip name"; }
    static std::string Check(const TemplateJson& v, const FieldCheckContext&) {
        if (!v.is_string()) return codec_detail::Expected("a clip name", v);
        const auto& name = v.get_ref<const std::string&>();
        if (name.empty() || game::IsGameClipName(name)) return {};
        return fmt::format("no clip named \"{}\"", name);
    }
    static game::NamedClip Decode(const TemplateJson& v, const FieldApplyContext&) {
        // Only the name is set here; `clip` stays null until Resolve runs.
        return game::NamedClip(v.get<std::string>());
    }
};

}  // namespace engine
