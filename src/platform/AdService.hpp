#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace voxtrench {

struct AdSize {
    int width = 0;
    int height = 0;
};

struct AdRequest {
    std::vector<std::string> testDevices;
};

// The five events every advertisement reports.
struct AdEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual int WidthInPixels() const = 0;
    virtual int HeightInPixels() const = 0;
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    AdEvents events;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// What the game needs of an advertising SDK. Events arrive on the main thread, from Poll.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The anchored adaptive banner size for the current orientation at the given width in pixels.
    virtual AdSize AdaptiveBannerSize(int widthInPixels) const = 0;
    virtual AdSize SmartBannerSize() const = 0;
    // A banner at the bottom of the screen.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual void Poll() = 0;
};

}  // namespace voxtrench
