/*
 * Drives score and app sharing through the facade and reads back what reached the recording share
 * sheet. A score share first asks for a screenshot, so the sheet opens some frames later, once the
 * picture has been written to the data folder. An app share needs no picture and opens the sheet
 * within the call. The tests decide when pending screenshots are written, which lets them look at
 * the state in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/ServicesFixture.hpp"
#include "services/SocialConnectorFacade.hpp"

namespace voxtrench::testing {
namespace {

class SharingTest : public ServicesFixture {
  protected:
    // The base set-up comes first because it creates config; the links are read at share time, so
    // setting them here is early enough.
    void SetUp() override {
        ServicesFixture::SetUp();
        config->ShareUrl_Android = "https://play.example/voxtrench";
        config->ShareUrl_IOS = "https://apps.example/voxtrench";
    }

    std::filesystem::path Screenshot() const {
        return dataFolder.Path() / config->ScreenShotFileName;
    }

    // Frames as the main loop runs them: screenshots are written after each frame is drawn.
    void DrawnFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Frames(1);
            capture.WritePending();
        }
    }
};

TEST_F(SharingTest, AScoreShareWaitsForAFreshScreenshotAndNamesTheClear) {
    // The older file must be gone after ShareScore, otherwise its mere existence would pass for
    // the new picture.
    std::ofstream(Screenshot()) << "an older screenshot";
    SetLevel(GameLevel::NORMAL);
    GameTimeManager::Instance()->passedTime = 65.25f;

    socialConnectorFacade->ShareScore();
    EXPECT_FALSE(std::filesystem::exists(Screenshot()));
    // Frames alone leaves the screenshot pending, so three frames pass without the sheet opening.
    Frames(3);
    EXPECT_TRUE(shareSheet.Attempts().empty());

    capture.WritePending();
    Frames(1);
    ASSERT_EQ(shareSheet.Attempts().size(), 1u);
    const auto& attempt = shareSheet.Attempts()[0];
    // 65.25 seconds read as 1 minute, 5 seconds and 250 milliseconds. The literal is broken before
    // "Android" because its A is a hex digit and would be taken into the escape.
    EXPECT_EQ(attempt.content.text,
              "[VOXTRENCH] NORMAL STAGE CLEAR!! YOUR CLEAR TIME IS \"01:05:250\" \xE3\x80\x90"
              "Android\xE3\x80\x91https://play.example/voxtrench\xE3\x80\x90iOS\xE3\x80\x91"
              "https://apps.example/voxtrench");
    EXPECT_EQ(attempt.content.link, "");
    EXPECT_EQ(attempt.content.imagePath, Screenshot().string());
    EXPECT_TRUE(attempt.imageExisted);
    EXPECT_TRUE(log.Contains("_SHARE_"));
}

struct ShareFailureCase {
    const char* label;
    int failures;
    // One entry per expected attempt, in order, true where the image is attached; its size is
    // therefore the expected number of attempts.
    std::vector<bool> withImage;
};

class ShareFailureTest : public SharingTest,
                         public ::testing::WithParamInterface<ShareFailureCase> {};

TEST_P(ShareFailureTest, ASheetThatFailsWithTheImageIsOpenedOnceMoreWithout) {
    const ShareFailureCase& c = GetParam();
    shareSheet.Failures().FailNext(c.failures, "no share target");
    socialConnectorFacade->ShareScore();
    DrawnFrames(3);
    // Fatal on a mismatch, since the loop indexes the attempts by the expected count.
    ASSERT_EQ(shareSheet.Attempts().size(), c.withImage.size());
    for (std::size_t i = 0; i < c.withImage.size(); ++i) {
        EXPECT_EQ(!shareSheet.Attempts()[i].content.imagePath.empty(), c.withImage[i]);
        EXPECT_EQ(shareSheet.Attempts()[i].content.text, shareSheet.Attempts()[0].content.text);
    }
}

// With two failures the list still holds two attempts: the retry without the image is the last
// one.
INSTANTIATE_TEST_SUITE_P(Failures, ShareFailureTest,
                         ::testing::Values(ShareFailureCase{"None", 0, {true}},
                                           ShareFailureCase{"WithImage", 1, {true, false}},
                                           ShareFailureCase{"Both", 2, {true, false}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SharingTest, TheAppShareCarriesTheStoreLinksOnly) {
    socialConnectorFacade->ShareApp();
    ASSERT_EQ(shareSheet.Attempts().size(), 1u);
    const auto& content = shareSheet.Attempts()[0].content;
    EXPECT_EQ(content.text,
              "[VOXTRENCH] \xE3\x80\x90"
              "Android\xE3\x80\x91https://play.example/voxtrench\xE3\x80\x90iOS\xE3\x80\x91"
              "https://apps.example/voxtrench");
    EXPECT_EQ(content.link, "");
    EXPECT_EQ(content.imagePath, "");
}

}  // namespace
}  // namespace voxtrench::testing
