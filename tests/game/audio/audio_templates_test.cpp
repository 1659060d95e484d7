// The players made from their "Managers/..." templates through the component registry: the
// fields a template sets, the persistent object the singleton base makes, and the problems a
// wrong clip name is reported with.

#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "engine/templates/component_registry.h"
#include "engine/templates/template_library.h"
#include "game/audio/audio_components.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"

namespace game {
namespace {

const std::filesystem::path kTemplates =
    std::filesystem::path(LATCH_SOURCE_DIR) / "tests/game/audio/templates";

// Members are destroyed in reverse order, so the engine in w goes before the library it was
// pointed at, and the library before the registry it was built with. Keep this order when adding
// members.
struct TemplateFixture : ::testing::Test {
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::TemplateLibrary> library;
    testing::AudioWorld w;

    void SetUp() override {
        // The audio components are registered before the library is built on the registry, and the
        // engine gets the library before a test asks for a player.
        RegisterAudioComponents(registry);
        library = std::make_unique<engine::TemplateLibrary>(registry, kTemplates);
        w.engine.SetTemplates(library.get());
        // An empty scene is enough: the players must come from their templates, not from anything
        // the scene creates.
        w.world().RegisterScene("MainMenu", [](engine::World&) {});
        w.engine.LoadScene("MainMenu");
    }
};

TEST_F(TemplateFixture, PlayersComeFromTheirTemplatesAndPersist) {
    for (const char* path : {"Managers/SoundManager", "Managers/MusicManager"})
        EXPECT_TRUE(library->Check(path).empty()) << path;

    // No player exists yet, so this call has to build one from its template; the name checked
    // below shows that the singleton base made the object.
    SoundManager* sound = SoundManager::Instance(w.world());
    MusicManager* music = MusicManager::Instance(w.world());
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(sound->GetObject().Name(), "(singleton) SoundManager");
    EXPECT_EQ(SoundManager::instance.Get(), sound);
    EXPECT_EQ(MusicManager::instance.Get(), music);
    ASSERT_EQ(sound->audioFX.size(), 3u);
    EXPECT_FLOAT_EQ(sound->audioFX[1].volume(), 0.8f);
    EXPECT_EQ(music->audioBG.size(), 3u);

    // Loading the same scene again replaces its objects, yet both players must still be the same
    // instances and able to play.
    w.engine.LoadScene("MainMenu");
    w.engine.StepFrames(1);
    EXPECT_EQ(SoundManager::Instance(w.world()), sound);
    EXPECT_EQ(MusicManager::Instance(w.world()), music);
    music->PlayMainMusic();
    EXPECT_TRUE(music->audioBG[MusicManager::kHome].IsPlaying());
}

TEST_F(TemplateFixture, WrongClipNamesAreReportedWithTheirField) {
    std::vector<std::string> texts;
    for (const auto& d : library->Check("Bad/SoundManager")) texts.push_back(d.Text());
    // Stops the test on a wrong count, because the checks below index both texts.
    ASSERT_EQ(texts.size(), 2u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("SoundManager.click: no clip named \"Clack\""), std::string::npos)
        << texts[0];
    EXPECT_NE(texts[1].find("SoundManager.Win: item 1: expected a clip name"), std::string::npos)
        << texts[1];
}

}  // namespace
}  // namespace game
