#include "backends/gles/DetailMask.hpp"

#include <algorithm>
#include <cmath>

namespace voxtrench {
namespace {

// What a blend of four texels reaches beyond a piece's own pixels.
constexpr float kReach = 1.5f;

}  // namespace

void DetailMask::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    marked_.assign(static_cast<std::size_t>(columns_ * rows_), 0);
}

void DetailMask::Mark(glm::vec2 low, glm::vec2 high) {
    // A corner that is not a number (a piece degenerate on screen) marks nothing it could miss.
    if (!(low.x <= high.x && low.y <= high.y)) {
        if (std::isnan(low.x + low.y + high.x + high.y)) MarkAll();
        return;
    }
    const auto tile = [](float at, int count) {
        return static_cast<int>(std::clamp(std::floor(at / kTile), 0.0f, static_cast<float>(count - 1)));
    };
    if (columns_ == 0 || rows_ == 0 || high.x < -kReach || high.y < -kReach || low.x > width_ + kReach ||
        low.y > height_ + kReach) {
        return;
    }
    const int left = tile(low.x - kReach, columns_);
    const int right = tile(high.x + kReach, columns_);
    const int bottom = tile(low.y - kReach, rows_);
    const int top = tile(high.y + kReach, rows_);
    for (int row = bottom; row <= top; ++row)
        std::fill_n(marked_.begin() + row * columns_ + left, right - left + 1, 1);
}

void DetailMask::MarkOutline(glm::vec2 low, glm::vec2 high) {
    Mark(low, {high.x, low.y});
    Mark({low.x, high.y}, high);
    Mark(low, {low.x, high.y});
    Mark({high.x, low.y}, high);
}

void DetailMask::MarkAll() {
    std::fill(marked_.begin(), marked_.end(), 1);
}

// Runs of alike tiles that repeat those of the row below grow the rectangle begun there, so the
// stretch is a few large rectangles rather than many strips; a rasteriser fills a large one faster.
void DetailMask::Cover(std::vector<glm::vec2>& detailed, std::vector<glm::vec2>& smooth) const {
    struct Block {
        int first;
        int end;
        int bottomRow;
        unsigned char kind;
    };
    detailed.clear();
    smooth.clear();
    const auto close = [&](const Block& block, int topRow) {
        const auto left = static_cast<float>(block.first * kTile);
        const auto right = static_cast<float>(std::min(block.end * kTile, width_));
        const auto bottom = static_cast<float>(block.bottomRow * kTile);
        const auto top = static_cast<float>(std::min(topRow * kTile, height_));
        auto& into = block.kind ? detailed : smooth;
        into.insert(into.end(),
                    {{left, bottom}, {right, bottom}, {right, top}, {left, bottom}, {right, top}, {left, top}});
    };
    std::vector<Block> open;
    std::vector<Block> next;
    for (int row = 0; row < rows_; ++row) {
        next.clear();
        std::size_t below = 0;
        for (int first = 0; first < columns_;) {
            const unsigned char kind = marked_[static_cast<std::size_t>(row * columns_ + first)];
            int end = first + 1;
            while (end < columns_ && marked_[static_cast<std::size_t>(row * columns_ + end)] == kind)
                ++end;
            // The blocks of the row below are in order of their columns, as this row's runs are.
            while (below < open.size() && open[below].end <= first)
                close(open[below++], row);
            if (below < open.size() && open[below].first == first && open[below].end == end &&
                open[below].kind == kind) {
                next.push_back(open[below++]);
            } else {
                next.push_back({first, end, row, kind});
            }
            first = end;
        }
        for (; below < open.size(); ++below)
            close(open[below], row);
        open.swap(next);
    }
    for (const Block& block : open)
        close(block, rows_);
}

}  // namespace voxtrench
