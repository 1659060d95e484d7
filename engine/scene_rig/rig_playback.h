#pragma once
// What the rig components share: loading a named rig through the world's RigLibrary, playing
// it on track 0, and remembering what was asked for while no rig is loaded.
//
// Loading: the rig `assets/rigs/<name>.json` is loaded by the first Ensure() that needs it; a
// missing library or rig is logged once per name (with the owner's object name and `kind`) and
// the playback stays inert. Inert, it still answers CurrentAnimationName(), CurrentLoops() and
// SkinName() with what it was asked for, so game logic sees the same with or without art.
//
// Callbacks: the player's start, event and completion callbacks call the owner's callback
// members given at construction (read at each call, so the owner may replace them at any
// time, even from inside one).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class RigPlayer;
struct RigData;

class RigPlayback {
  public:
    using Callback = std::function<void(std::string_view)>;

    // `owner` names the object in logs; `kind` is the component's type name. The callback
    // members belong to the owner and must outlive the playback.
    RigPlayback(const Component& owner, const char* kind, const Callback& onStart,
                const Callback& onEvent, const Callback& onComplete);
    ~RigPlayback();
    RigPlayback(const RigPlayback&) = delete;
    RigPlayback& operator=(const RigPlayback&) = delete;

    // Loads `rig` unless that name was tried already. With `quietWithoutName` an empty name is
    // not an error yet (code that adds a component sets the name right after).
    void Ensure(const std::string& rig, bool quietWithoutName = false);
    // The start-up request of a waking component: the skin, then the animation, unless code
    // already asked for something.
    void Wake(const std::string& rig, const std::string& startAnimation, bool startLoop,
              const std::string& startSkin);
    // Drops the player and what was asked for (the callbacks stay), so Ensure loads again.
    void Reset();
    // Uses rig data directly (tools and tests without an asset folder); `rig` is the name the
    // owner has now, taken as tried.
    void Use(std::shared_ptr<const RigData> data, const std::string& rig);

    // --- track 0 (the player logs and ignores other tracks) ---
    void SetAnimation(int track, std::string_view name, bool loop);
    void AddAnimation(int track, std::string_view name, bool loop, float delay);
    std::string_view CurrentAnimationName() const;
    bool CurrentLoops() const;

    void SetSkin(std::string_view name);
    std::string_view SkinName() const;
    void SetToSetupPose();

    // Advances the player by `dt` seconds (nothing while inert).
    void Advance(float dt);

    // The player, or null while no rig is loaded. Drawing poses it, so it is handed out from
    // const owners too.
    RigPlayer* Player() const { return player_.get(); }

  private:
    void MakePlayer(std::shared_ptr<const RigData> data);

    const Component& owner_;
    const char* kind_;
    const Callback& onStart_;
    const Callback& onEvent_;
    const Callback& onComplete_;

    std::unique_ptr<RigPlayer> player_;
    std::optional<std::string> triedRig_;
    // What was asked for while no rig is loaded.
    std::string wantedAnimation_;
    bool wantedLoop_ = false;
    std::string wantedSkin_;
};

}  // namespace engine
