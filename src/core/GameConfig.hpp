#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The game's constants. Fields that are accounts, unit ids, store ids or addresses are settings:
// their defaults here are harmless (empty, or the ad network's published test ids) and the
// settings file or the environment replaces them. Nothing writes these fields after start-up
// except the two resolution fields.
class GameConfig final : public engine::SingletonComponent<GameConfig> {
public:
    std::string AppID_Android = "ca-app-pub-3940256099942544~3347511713";
    std::string AppID_iOS = "ca-app-pub-3940256099942544~1458002511";
    std::string BannerTestAdUnitID_Android = "ca-app-pub-3940256099942544/6300978111";
    std::string BannerTestAdUnitID_iOS = "ca-app-pub-3940256099942544/2934735716";
    std::string BannerAdUnitID_Android;
    std::string BannerAdUnitID_iOS;
    std::int32_t MinesSum_Easy = 3;
    std::int32_t MinesSum_Normal = 6;
    std::int32_t MinesSum_Hard = 12;
    float ShutterPositionZ = -800.0f;
    glm::vec3 MinefieldDefaultRotation{-25.0f, 45.0f, -25.0f};
    std::int32_t FieldEdgeSum_Easy = 2;
    std::int32_t FieldEdgeSum_Normal = 3;
    std::int32_t FieldEdgeSum_Hard = 4;
    float AlphaValue_Near = 0.3f;
    float AlphaValue_Far = 0.1f;
    float BgmPitch_Easy = 0.9f;
    float BgmPitch_Normal = 1.0f;
    float BgmPitch_Hard = 1.1f;
    std::string ScreenShotFileName = "image.png";
    std::string ShareUrl_Android;
    std::string PrivacyPolicyUrl;
    std::vector<std::string> TestDeviceIDs;
    std::string InterstitialTestAdUnitID_Android = "ca-app-pub-3940256099942544/1033173712";
    std::string WinSumPrefsKey_Easy = "WinSum_Easy";
    std::string LoseSumPrefsKey_Easy = "LoseSum_Easy";
    std::string QuitSumPrefsKey_Easy = "QuitSum_Easy";
    std::string WinSumPrefsKey_Normal = "WinSum_Normal";
    std::string LoseSumPrefsKey_Normal = "LoseSum_Normal";
    std::string QuitSumPrefsKey_Normal = "QuitSum_Normal";
    std::string WinSumPrefsKey_Hard = "WinSum_Hard";
    std::string LoseSumPrefsKey_Hard = "LoseSum_Hard";
    std::string QuitSumPrefsKey_Hard = "QuitSum_Hard";
    std::string InterstitialAdUnitID_Android;
    std::string InterstitialAdUnitID_iOS;
    float SpotLightMaxY = 25.0f;
    float SpotLightMinY = -25.0f;
    float SpotLightMaxX = 35.0f;
    float SpotLightMinX = -35.0f;
    float SpotLightSpeedMin = 0.1f;
    float SpotLightSpeedMax = 0.5f;
    std::int32_t Resolution_Width = 720;
    std::int32_t Resolution_Height = 1280;
    std::string BestTimePrefsKey_Easy = "BestTime_Easy";
    std::string BestTimePrefsKey_Normal = "BestTime_Normal";
    std::string BestTimePrefsKey_Hard = "BestTime_Hard";
    std::int32_t RankingShowSum = 100;
    std::string PackageName;
    std::string AppStoreId;
    std::string BugReportUrl;
    std::string ShareUrl_IOS;
    float BgmPitch_Expert = 1.2f;
    std::int32_t FieldEdgeSum_Expert = 5;
    std::int32_t MinesSum_Expert = 24;
    std::string BestTimePrefsKey_Expert = "BestTime_Expert";
    std::string WinSumPrefsKey_Expert = "WinSum_Expert";
    std::string LoseSumPrefsKey_Expert = "LoseSum_Expert";
    std::string QuitSumPrefsKey_Expert = "QuitSum_Expert";
    std::string BannerAdUnitID_Android_Test = "ca-app-pub-3940256099942544/6300978111";
    std::int32_t AdIntervalMinutes = 2;

    // Registers the instance, then makes sure every level's mines fit around a first dig.
    void Awake() override;

    // Per-level look-ups; a level outside the four gives 0.
    std::int32_t FieldEdgeSum(GameLevel level) const;
    std::int32_t MinesSum(GameLevel level) const;

    // The most mines a cube of this edge can hold with the first dug cell and its face
    // neighbours kept free, wherever the cursor stands.
    static std::int32_t MaxMinesFor(std::int32_t edge);
    // Lowers every level's mine count to what fits, logging an error for each level it lowers.
    void ClampMineCounts();

private:
    std::int32_t* MinesField(GameLevel level);
};

}  // namespace voxtrench
