/*
 * Passes calls about the full-screen advertisement on to the component that loads and shows it and
 * to the judger that decides whether it may appear. A missing component turns a request or a show
 * into a no-op.
 */
#include "services/AdMobFacade.hpp"

#include "engine/Log.hpp"
#include "services/AdMobInterstitial.hpp"
#include "services/ShowInterstitialAdJudger.hpp"

namespace voxtrench::AdMob {

void AdMobFacade::RequestInterstitialAd() {
    engine::Log::Info("RequestInterstitialAd");
    if (adMobInterstitial)
        adMobInterstitial->RequestInterstitial();
}

bool AdMobFacade::JudgeShowInterstitialAd() {
    engine::Log::Info("JudgeShowInterstitialAd");
    // No judger means no advertisement from JudgeAndShowInterstitialAd.
    return showInterstitialAdJudger && showInterstitialAdJudger->Judge();
}

void AdMobFacade::ShowInterstitialAd() {
    engine::Log::Info("#####ShowInterstitialAd");
    if (adMobInterstitial)
        adMobInterstitial->ShowAd();
}

void AdMobFacade::JudgeAndShowInterstitialAd() {
    engine::Log::Info("JudgeAndShowInterstitialAd");
    if (JudgeShowInterstitialAd())
        ShowInterstitialAd();
}

}  // namespace voxtrench::AdMob
