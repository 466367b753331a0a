#pragma once

#include <memory>
#include <string>

#include "platform/AdService.hpp"

namespace voxtrench {

class HouseAdService;

// A full-screen house card: it shows once per load, until the player closes it.
class HouseInterstitialAd final : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitialAd> {
public:
    HouseInterstitialAd(HouseAdService& service, std::string unitId) : service_(service), unitId_(std::move(unitId)) {}

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override;
    void Destroy() override;

    const std::string& UnitId() const { return unitId_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class HouseAdService;

    HouseAdService& service_;
    std::string unitId_;
    bool loaded_ = false;
    bool destroyed_ = false;
    // Only the latest load may report: an earlier one still under way is superseded by it.
    int loadGeneration_ = 0;
};

}  // namespace voxtrench
