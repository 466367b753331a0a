#pragma once

#include <string>
#include <vector>

#include "engine/Node.hpp"
#include "engine/render/DrawList.hpp"

namespace voxtrench::testing {

// Takes a frame's draw list as the GPU's backend does, and writes down what it would draw instead
// of drawing it: each layer in its order, marked when it changed, then its pieces by node and kind.
class RecordingRenderer {
public:
    void Draw(const engine::DrawList& frame) {
        lines.clear();
        if (frame.stage.shown) {
            lines.push_back(frame.stage.changed ? "stage, changed" : "stage");
            for (const engine::StagePiece& piece : frame.stage.pieces)
                lines.push_back("  " + piece.node->name + " " + KindOf(piece));
        }
        for (const engine::CanvasLayer& canvas : frame.canvases) {
            lines.push_back(canvas.changed ? "canvas, changed" : "canvas");
            for (const engine::UIPiece& piece : canvas.pieces)
                lines.push_back("  " + piece.node->name + " " + KindOf(piece));
        }
    }

    // The last frame's.
    std::vector<std::string> lines;

private:
    static std::string KindOf(const engine::StagePiece& piece) {
        switch (piece.kind) {
            case engine::StagePiece::Kind::Mesh:
                return piece.transparent ? "see-through mesh" : "mesh";
            case engine::StagePiece::Kind::Sprite:
                return "sprite";
            case engine::StagePiece::Kind::Text:
                return "text \"" + piece.text + "\"";
        }
        return "";
    }

    static std::string KindOf(const engine::UIPiece& piece) {
        std::string kind;
        switch (piece.kind) {
            case engine::UIPiece::Kind::Image:
                kind = "image";
                break;
            case engine::UIPiece::Kind::Label:
                kind = "label \"" + piece.text + "\"" + (piece.caret ? " with caret" : "");
                break;
            case engine::UIPiece::Kind::FocusRing:
                kind = "focus ring";
                break;
        }
        return piece.clip ? kind + ", clipped" : kind;
    }
};

}  // namespace voxtrench::testing
