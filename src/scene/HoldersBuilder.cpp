#include "core/AnimationConfig.hpp"
#include "core/DontDestroyScript.hpp"
#include "core/GameColor.hpp"
#include "core/GameConfig.hpp"
#include "core/GameConfigSettings.hpp"
#include "core/GameSprite.hpp"
#include "core/GameTimeManager.hpp"
#include "core/Holders.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "records/GameResultsManager.hpp"
#include "scene/Builders.hpp"
#include "scene/Rgb.hpp"

namespace voxtrench {
namespace {

// Okabe and Ito's palette, which people with any common colour-vision deficiency tell apart;
// each of these also stands out against the pale balls.
void PaintFigures(GameColor& colors) {
    colors.AroundMines1Color = Rgb(0, 114, 178);
    colors.AroundMines2Color = Rgb(0, 158, 115);
    colors.AroundMines3Color = Rgb(213, 94, 0);
    colors.AroundMines4Color = Rgb(204, 121, 167);
    colors.AroundMines5Color = Rgb(230, 159, 0);
    colors.AroundMines6Color = Rgb(86, 180, 233);
}

}  // namespace

void BuildHolders(SceneContext& context) {
    engine::Node& root = context.scene.CreateNode("GameManagers");
    root.AddComponent<DontDestroyScript>();
    ApplySettings(root.AddComponent<GameConfig>(), context.platform.settings);
    root.AddComponent<AnimationConfig>();
    PaintFigures(root.AddComponent<GameColor>());
    root.AddComponent<GameSprite>();
    root.AddComponent<CurrentSceneManager>().CurrentScene = GameScene::TITLE;
    root.AddComponent<CurrentLevelManager>().CurrentLevel = GameLevel::EASY;
    root.AddComponent<CurrentModeManager>().preferences = &context.platform.preferences;
    root.AddComponent<AnimatingStateManager>();
    root.AddComponent<GameDigSumManager>();
    root.AddComponent<LastGameResultManager>();
    // On at launch, so that the music (which starts regardless), the effects and the sound
    // button agree.
    root.AddComponent<CurrentBgmSettingManager>().isBgmOn = true;
    root.AddComponent<GameTimeManager>();
    root.AddComponent<GameResultsManager>().preferences = &context.platform.preferences;
    root.AddComponent<MinesPositionManager>();
    root.AddComponent<CurrentMineFieldManager>();
    root.AddComponent<CurrentCursorManager>();
}

}  // namespace voxtrench
