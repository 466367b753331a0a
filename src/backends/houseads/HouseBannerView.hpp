#pragma once

#include <memory>
#include <string>

#include "platform/AdService.hpp"

namespace voxtrench {

class HouseAdService;

// A house banner at the bottom of the screen, of the size it was made with.
class HouseBannerView final : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(HouseAdService& service, std::string unitId, AdSize size)
        : service_(service), unitId_(std::move(unitId)), size_(size) {}

    void LoadAd(const AdRequest& request) override;
    int WidthInPixels() const override { return size_.width; }
    int HeightInPixels() const override { return size_.height; }
    void Destroy() override;

    const std::string& UnitId() const { return unitId_; }
    AdSize Size() const { return size_; }
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class HouseAdService;

    HouseAdService& service_;
    std::string unitId_;
    AdSize size_;
    bool destroyed_ = false;
    // Only the latest load may report: an earlier one still under way is superseded by it.
    int loadGeneration_ = 0;
};

}  // namespace voxtrench
