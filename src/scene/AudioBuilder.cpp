/*
 * Builds the scene's "Audio" node with the music and the sound effects beneath it, and hands their
 * two facades to the scene context. Each sound gets a node of its own with an audio source and a
 * player bound to it, and the facades hold pointers to those players.
 */
#include "audio/BgmFacade.hpp"
#include "audio/SEFacade.hpp"
#include "scene/Builders.hpp"
#include "scene/SoundClips.hpp"

namespace voxtrench {
namespace {

// The SEFacade field that plays each effect, in the order of SE.
constexpr SEPlayer* SEFacade::*kEffectFields[] = {
    &SEFacade::stageSelectSE,        &SEFacade::enterStageSE, &SEFacade::digSE,
    &SEFacade::moveCursorSE,         &SEFacade::setFlagSE,    &SEFacade::rotateFieldSE,
    &SEFacade::rotateFieldReverseSE, &SEFacade::gameClearSE,  &SEFacade::gameOverSE,
    &SEFacade::settingInSE,          &SEFacade::settingOutSE};

BgmFacade& BuildMusic(engine::Scene& scene, engine::Node& root) {
    engine::Node& node = scene.CreateNode("BGM", &root);
    auto& source = node.AddComponent<engine::AudioSource>();
    source.clip = &SoundClips::Music();
    source.loop = true;
    source.volume = 0.5f;
    auto& pitchChanger = node.AddComponent<BgmPitchChanger>();
    // The pitch changer and the player below share this one source, so both act on the same music.
    pitchChanger.bgm = &source;
    auto& player = node.AddComponent<BgmPlayer>();
    player.bgm = &source;
    auto& facade = node.AddComponent<BgmFacade>();
    facade.bgmPitchChanger = &pitchChanger;
    facade.bgmPlayer = &player;
    return facade;
}

SEFacade& BuildEffects(engine::Scene& scene, engine::Node& root) {
    engine::Node& node = scene.CreateNode("SE", &root);
    auto& facade = node.AddComponent<SEFacade>();
    const auto& clips = SoundClips::Effects();
    // Clips and `kEffectFields` are matched by position alone: clip 2 goes to `digSE`. The table
    // has 11 entries, so a further clip needs a further field there, or the index runs past its
    // end.
    for (std::size_t i = 0; i < clips.size(); ++i) {
        engine::Node& effect = scene.CreateNode(clips[i].name, &node);
        auto& source = effect.AddComponent<engine::AudioSource>();
        source.clip = &clips[i];
        auto& player = effect.AddComponent<SEPlayer>();
        player.se = &source;
        facade.*kEffectFields[i] = &player;
    }
    // The missed tap's clip comes from outside the effects list and has no entry in the table, so
    // it is wired by hand.
    engine::Node& missed = scene.CreateNode(SoundClips::TapMissed().name, &node);
    auto& source = missed.AddComponent<engine::AudioSource>();
    source.clip = &SoundClips::TapMissed();
    auto& player = missed.AddComponent<SEPlayer>();
    player.se = &source;
    facade.tapMissedSE = &player;
    return facade;
}

}  // namespace

void BuildAudio(SceneContext& context) {
    engine::Node& root = context.scene.CreateNode("Audio");
    context.facades.bgmFacade = &BuildMusic(context.scene, root);
    context.facades.seFacade = &BuildEffects(context.scene, root);
    // The facade keeps only the address, so the platform's haptics must outlive it. This has to
    // follow the line above, which sets `seFacade`.
    context.facades.seFacade->haptics = &context.platform.haptics;
}

}  // namespace voxtrench
