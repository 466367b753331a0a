/*
 * Checks the PNG writer and the screen capture that queues file names and writes them at the end
 * of a frame. Written files are read back in two independent ways: a small chunk splitter with its
 * own CRC, and stb_image for the pixels. Other helpers look at inodes and leftover .partial files,
 * to show that a picture is replaced by a rename and that failures leave no temporary file.
 * Capture tests go through CaptureScreenshot, then WritePending, then the pending count, the
 * written list and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backends/recording/HeadlessScreenCapture.hpp"
#include "engine/Log.hpp"
#include "platform/PngFile.hpp"
#include "support/TempFolder.hpp"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace voxtrench {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened gives an empty vector, which Chunks in turn reports as an empty
// list.
Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, highest first, so 00 00 00 0D gives 13. The caller must make sure that at + 3
// is inside the vector. Widening before the shift keeps a top byte of 0x80 or more out of the sign
// bit of an int.
std::uint32_t BigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

// The CRC-32 that every PNG chunk carries, computed bit by bit so that it shares nothing with the
// writer's table.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives all ones or all zeros, so the polynomial is
        // mixed in only when the bit shifted out was 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A wrong CRC is only noted here, so a test can name the chunk; Chunks does not reject the file
// for it.
struct Chunk {
    std::string type;
    Bytes data;
    bool crcMatches;
};

// Splits a PNG into its chunks; an empty list when the signature or a length is wrong.
std::vector<Chunk> Chunks(const Bytes& png) {
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size is tested first because std::equal would otherwise read past the end of a short
    // file.
    if (png.size() < signature.size() || !std::equal(signature.begin(), signature.end(), png.begin())) {
        return {};
    }
    std::vector<Chunk> chunks;
    std::size_t at = signature.size();
    // Twelve bytes is the smallest chunk: four each for length, type and CRC, with no data.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = BigEndian(png, at);
        if (at + 12 + length > png.size()) return {};
        const std::uint8_t* typeAndData = png.data() + at + 4;
        // The CRC covers type and data but not the length field, hence length + 4 bytes. For the
        // first chunk, at 8 with length 13, the type is at 12, the data at 16, the CRC at 29 and
        // the next chunk at 33.
        chunks.push_back({std::string(typeAndData, typeAndData + 4), Bytes(typeAndData + 4, typeAndData + 4 + length),
                          Crc32(typeAndData, length + 4) == BigEndian(png, at + 8 + length)});
        at += 12 + length;
    }
    // One to eleven stray bytes after the last chunk make the whole file count as broken.
    return at == png.size() ? chunks : std::vector<Chunk>{};
}

// Four bytes per pixel, row after row, so 3 by 2 gives 24 bytes.
Bytes Solid(int width, int height, std::array<std::uint8_t, 4> colour) {
    Bytes pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), colour.begin(), colour.end());
    return pixels;
}

// Returns 0 when the path cannot be examined.
ino_t Inode(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Looks only at the folder's direct entries, not into subfolders.
bool HasPartialFiles(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().ends_with(".partial")) return true;
    }
    return false;
}

TEST(PngFile, WritesAValidPngWithCheckedChunksAndThePixels) {
    testing::TempFolder folder;
    const auto path = folder.Path() / "shot.png";
    const Bytes pixels = Solid(3, 2, {0x10, 0x20, 0x30, 0xFF});

    ASSERT_TRUE(WritePngAtomically(path, 3, 2, pixels));

    const auto chunks = Chunks(ReadBytes(path));
    // Header, at least one data chunk and the end chunk make three. Stopping here also keeps
    // front() and back() off an empty list.
    ASSERT_GE(chunks.size(), 3u) << "signature or chunk lengths are broken";
    EXPECT_EQ(chunks.front().type, "IHDR");
    EXPECT_EQ(chunks.back().type, "IEND");
    for (const Chunk& chunk : chunks)
        EXPECT_TRUE(chunk.crcMatches) << chunk.type;
    const Bytes& header = chunks.front().data;
    ASSERT_EQ(header.size(), 13u);
    EXPECT_EQ(BigEndian(header, 0), 3u);
    EXPECT_EQ(BigEndian(header, 4), 2u);
    EXPECT_EQ(header[8], 8) << "bit depth";
    EXPECT_EQ(header[9], 6) << "colour type RGBA";

    int width = 0, height = 0, channels = 0;
    // Asking for four channels makes the decoded bytes directly comparable with the RGBA input.
    stbi_uc* decoded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(Bytes(decoded, decoded + pixels.size()), pixels);
    stbi_image_free(decoded);
}

TEST(PngFile, ReplacesAnOldFileByRenameSoAnOpenReaderKeepsTheOldBytes) {
    testing::TempFolder folder;
    const auto path = folder.Path() / "shot.png";
    std::ofstream(path, std::ios::binary) << "old picture";
    const ino_t oldInode = Inode(path);
    // Opened before the write, this reader holds on to the old file. That also keeps its inode
    // number from being reused, so the comparison below is meaningful.
    std::ifstream reader(path, std::ios::binary);

    ASSERT_TRUE(WritePngAtomically(path, 1, 1, Solid(1, 1, {1, 2, 3, 4})));

    EXPECT_NE(Inode(path), oldInode) << "the file was rewritten in place";
    std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, "old picture");
    EXPECT_FALSE(Chunks(ReadBytes(path)).empty());
    EXPECT_FALSE(HasPartialFiles(folder.Path()));
}

TEST(PngFile, RefusesBadInputAndLeavesNothingBehind) {
    testing::TempFolder folder;
    const auto path = folder.Path() / "shot.png";
    struct Case {
        const char* name;
        std::filesystem::path target;
        int width;
        int height;
        std::size_t bytes;
    };
    // Each case is wrong in one respect. Zero width comes with the zero bytes it would need, 2 by
    // 2 needs 16 bytes and gets 15 or 17, and the missing folder has a valid 1 by 1 picture.
    const Case cases[] = {
        {"zero width", path, 0, 2, 0},
        {"negative height", path, 2, -1, 8},
        {"too few pixels", path, 2, 2, 15},
        {"too many pixels", path, 2, 2, 17},
        {"missing folder", folder.Path() / "gone" / "shot.png", 1, 1, 4},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WritePngAtomically(c.target, c.width, c.height, Bytes(c.bytes, 0x7F))) << c.name;
        EXPECT_FALSE(std::filesystem::exists(c.target)) << c.name;
    }
    EXPECT_FALSE(HasPartialFiles(folder.Path()));
}

TEST(PngFile, AFailedRenameKeepsWhatWasThereAndRemovesTheTemporaryFile) {
    testing::TempFolder folder;
    const auto path = folder.Path() / "shot.png";
    // A file cannot be renamed over a directory, so the write fails at its last step, when the
    // temporary file already exists and has to be removed.
    std::filesystem::create_directories(path / "inside");

    EXPECT_FALSE(WritePngAtomically(path, 1, 1, Solid(1, 1, {1, 2, 3, 4})));

    EXPECT_TRUE(std::filesystem::is_directory(path / "inside"));
    EXPECT_FALSE(HasPartialFiles(folder.Path()));
}

TEST(HeadlessScreenCapture, WritesOnlyWhenTheFrameEndsAndThenForgetsTheRequest) {
    testing::TempFolder folder;
    HeadlessScreenCapture capture(folder.Path());

    capture.CaptureScreenshot("image.png");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "image.png"));
    EXPECT_EQ(capture.PendingCount(), 1u);

    capture.WritePending();
    ASSERT_THAT(capture.Written(), ::testing::ElementsAre(folder.Path() / "image.png"));
    EXPECT_FALSE(Chunks(ReadBytes(folder.Path() / "image.png")).empty());
    EXPECT_EQ(capture.PendingCount(), 0u);

    // With nothing pending this call must add nothing; Written keeps its entry from the first call
    // instead of starting over.
    capture.WritePending();
    EXPECT_EQ(capture.Written().size(), 1u);
}

TEST(HeadlessScreenCapture, RefusesNamesThatLeaveTheDataFolder) {
    testing::TempFolder folder;
    // The capture gets a subfolder so that "../escape.png" would land inside the temporary folder,
    // where the test can look for it.
    std::filesystem::create_directories(folder.Path() / "data");
    HeadlessScreenCapture capture(folder.Path() / "data");
    engine::LogCapture log;

    for (const char* name : {"", ".", "..", "../escape.png", "sub/image.png", "/tmp/abs.png"}) {
        capture.CaptureScreenshot(name);
        EXPECT_EQ(capture.PendingCount(), 0u) << name;
    }
    capture.WritePending();
    EXPECT_TRUE(capture.Written().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape.png"));
    // One line for each of the six refused names.
    EXPECT_EQ(log.Lines().size(), 6u);
}

TEST(HeadlessScreenCapture, LogsAWriteThatFailsAndCarriesOn) {
    testing::TempFolder folder;
    // This folder is never created. The name itself is acceptable, so the request is queued and
    // fails only when it is written.
    HeadlessScreenCapture capture(folder.Path() / "missing");
    engine::LogCapture log;

    capture.CaptureScreenshot("image.png");
    capture.WritePending();

    EXPECT_TRUE(capture.Written().empty());
    // A failed request is dropped, not kept for another try at the next frame.
    EXPECT_EQ(capture.PendingCount(), 0u);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace voxtrench
