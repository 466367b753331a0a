/*
 * Hands a text, with a link and a screenshot if given, to the browser's share dialog or clipboard
 * and records how each attempt ended. Share appends an attempt and passes its index to JavaScript;
 * the promise answers later through voxtrench_share_settled, which calls Settle with that index.
 * Entries are only appended, so an index stays valid while an answer is outstanding. The sheet
 * must live until then, since JavaScript holds its raw address.
 */
#include "backends/browser/page/WebShareSheet.hpp"

#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "backends/browser/page/BrowserText.hpp"
#include "engine/Log.hpp"

// Starts the sheet or the copy and answers through voxtrench_share_settled; returns an error text
// when neither can start.
// clang-format off
EM_JS(char*, voxtrench_share, (void* sheet, int index, const char* textPointer,
                               const unsigned char* image, int imageSize, const char* namePointer), {
    var text = UTF8ToString(textPointer);
    var settle = function(outcome) {
        var pointer = voxtrenchText(outcome);
        _voxtrench_share_settled(sheet, index, pointer);
        _free(pointer);
    };
    var data = { text: text };
    if (imageSize > 0 && typeof File === "function") {
        // slice copies the bytes out of the heap, because the C++ string behind them ends when
        // Share returns, before the promise settles.
        var file = new File([HEAPU8.slice(image, image + imageSize)], UTF8ToString(namePointer), { type: "image/png" });
        // A browser that refuses files still gets the text, as data.files is then left unset.
        if (navigator.canShare && navigator.canShare({ files: [file] })) data.files = [file];
    }
    if (navigator.share) {
        navigator.share(data).then(function() { settle("shared"); }, function(error) {
            settle(error && error.name === "AbortError" ? "cancelled" : "the share sheet failed: " + error);
        });
        return 0;
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).then(function() { settle("copied"); }, function(error) {
            settle("the text could not be copied: " + error);
        });
        return 0;
    }
    return voxtrenchText("this browser can neither share nor copy");
});
// clang-format on

namespace voxtrench {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::string> WebShareSheet::Share(const ShareContent& content) {
    std::error_code error;
    if (!content.imagePath.empty() && !std::filesystem::is_regular_file(content.imagePath, error)) {
        return "the screenshot to share is missing: " + content.imagePath;
    }
    std::string text = content.text;
    // "Score 12" and link "L" give "Score 12 L"; with an empty text the link stands alone, without
    // a leading space.
    if (!content.link.empty()) text += (text.empty() ? "" : " ") + content.link;
    const std::string image = content.imagePath.empty() ? std::string() : ReadFile(content.imagePath);
    const std::string name = std::filesystem::path(content.imagePath).filename().string();
    // Appended before the call so that the index handed to JavaScript already names this attempt.
    attempts_.push_back({content});
    auto refused = TakeBrowserText(voxtrench_share(this, static_cast<int>(attempts_.size() - 1), text.c_str(),
                                                   reinterpret_cast<const unsigned char*>(image.data()),
                                                   static_cast<int>(image.size()), name.c_str()));
    if (refused) attempts_.back().outcome = *refused;
    return refused;
}

void WebShareSheet::Settle(std::size_t index, std::string outcome) {
    // A negative index from JavaScript becomes a huge std::size_t and is dropped here too.
    if (index >= attempts_.size()) return;
    if (outcome == "copied") {
        notice_.Show("Copied to the clipboard", now_());
    } else if (outcome != "shared" && outcome != "cancelled") {
        engine::Log::Error("WebShareSheet: " + outcome);
        notice_.Show(outcome, now_());
    }
    attempts_[index].outcome = std::move(outcome);
}

}  // namespace voxtrench

extern "C" EMSCRIPTEN_KEEPALIVE void voxtrench_share_settled(voxtrench::WebShareSheet* sheet, int index,
                                                             const char* outcome) {
    // The outcome is copied into a std::string here, so JavaScript may free its buffer as soon as
    // this returns.
    sheet->Settle(static_cast<std::size_t>(index), outcome);
}
