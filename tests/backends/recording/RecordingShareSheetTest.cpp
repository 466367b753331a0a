/*
 * Checks that the recording share sheet keeps every share, successful or failed, as an attempt
 * with its content, whether its image existed and the error that was returned. Each test builds
 * its own sheet, plans failures through Failures() before sharing, and compares what Share
 * returns, where an empty optional means success, with what Attempts() holds afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "backends/recording/RecordingShareSheet.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

TEST(RecordingShareSheet, RecordsEveryAttemptWithWhatItCarried) {
    testing::TempFolder folder;
    const auto image = (folder.Path() / "image.png").string();
    std::ofstream(image) << "png";
    RecordingShareSheet sheet;

    EXPECT_EQ(sheet.Share({"cleared in 00:12:345", "https://example.org/app", image}), std::nullopt);
    EXPECT_EQ(sheet.Share({"text only", "", ""}), std::nullopt);
    // Nothing creates missing.png, yet the share still succeeds: a missing image shows in
    // imageExisted alone and is no error.
    EXPECT_EQ(sheet.Share({"gone", "", (folder.Path() / "missing.png").string()}), std::nullopt);

    ASSERT_EQ(sheet.Attempts().size(), 3u);
    const auto& first = sheet.Attempts()[0];
    EXPECT_EQ(first.content.text, "cleared in 00:12:345");
    EXPECT_EQ(first.content.link, "https://example.org/app");
    EXPECT_EQ(first.content.imagePath, image);
    EXPECT_TRUE(first.imageExisted);
    EXPECT_FALSE(sheet.Attempts()[1].imageExisted);
    EXPECT_FALSE(sheet.Attempts()[2].imageExisted);
}

TEST(RecordingShareSheet, FailsAsPlannedAndReportsTheError) {
    struct Case {
        const char* name;
        int failNext;
        bool failAll;
        std::vector<bool> failed;
    };
    const Case cases[] = {
        {"no plan", 0, false, {false, false, false}},
        {"next one", 1, false, {true, false, false}},
        {"next two", 2, false, {true, true, false}},
        {"all", 0, true, {true, true, true}},
    };
    for (const Case& c : cases) {
        RecordingShareSheet sheet;
        if (c.failAll) sheet.Failures().FailAll("no share target");
        // The count runs from the next share on, so with 2 the attempts 0 and 1 fail and attempt 2
        // succeeds.
        if (c.failNext > 0) sheet.Failures().FailNext(c.failNext, "no share target");
        for (std::size_t i = 0; i < c.failed.size(); ++i) {
            const auto error = sheet.Share({"text", "link", ""});
            EXPECT_EQ(error.has_value(), c.failed[i]) << c.name << " attempt " << i;
            // A success falls back to the expected text, so this line can fail only on an error
            // with other words.
            EXPECT_EQ(error.value_or("no share target"), "no share target") << c.name;
            EXPECT_EQ(sheet.Attempts().back().error, error) << c.name;
        }
    }
}

TEST(RecordingShareSheet, ClearedFailuresLetTheNextShareThrough) {
    RecordingShareSheet sheet;
    sheet.Failures().FailAll("busy");
    ASSERT_TRUE(sheet.Share({}).has_value());
    sheet.Failures().Clear();
    EXPECT_EQ(sheet.Share({}), std::nullopt);
}

}  // namespace
}  // namespace voxtrench
