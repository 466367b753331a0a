/*
 * Gives the game one entry point for the full-screen advertisement.
 */
#pragma once

#include "engine/Component.hpp"

namespace voxtrench::AdMob {

class AdMobInterstitial;
class ShowInterstitialAdJudger;

class AdMobFacade final : public engine::Component {
  public:
    // Both are set by the scene builder and not owned; the methods check for null.
    AdMobInterstitial* adMobInterstitial = nullptr;
    ShowInterstitialAdJudger* showInterstitialAdJudger = nullptr;

    void RequestInterstitialAd();
    bool JudgeShowInterstitialAd();
    void ShowInterstitialAd();
    void JudgeAndShowInterstitialAd();
};

}  // namespace voxtrench::AdMob
