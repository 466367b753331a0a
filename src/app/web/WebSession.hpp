#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen/ScreenFrame.hpp"
#include "app/session/GameSession.hpp"
#include "app/session/ScreenAnnouncement.hpp"
#include "app/session/SessionShell.hpp"
#include "app/web/WebPlatform.hpp"
#include "backends/browser/DeferredAudioDevice.hpp"
#include "backends/browser/page/BrowserStorage.hpp"
#include "backends/browser/page/CanvasGlyphSource.hpp"
#include "backends/browser/page/WebCanvas.hpp"
#include "backends/gles/GlesRenderer.hpp"
#include "backends/openal/OpenAlAudioDevice.hpp"
#include "scene/SoundClips.hpp"

namespace voxtrench {

namespace engine {
class TextInputField;
}

struct WebSessionOptions {
    std::optional<std::uint64_t> seed;
    Settings settings;
};

// The game in the page: the game session over the web platform, drawn with WebGL through the
// desktop's renderer, heard through the browser's audio, played by touch. The page's own text
// input stands in for the name field while it is on screen, so the phone's keyboard comes up, and
// a live region of the page says in words what the screen shows.
class WebSession final : public SessionShell {
public:
    explicit WebSession(WebSessionOptions options);
    ~WebSession() override;
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // One frame of `dt` seconds, as every build runs it.
    void Frame(float dt);

    // For tests and bug reports: the state as the headless dump gives it, and where each button
    // is, in CSS pixels from the page's top left.
    std::string Dump();
    std::string Buttons() const;
    // Where a tap meets each cell in play, in the same CSS pixels.
    std::string Cells() const;
    // Each button's rectangle on the page, as its left, top, right and bottom in CSS pixels.
    std::string ButtonBoxes() const;
    // What the page's input holds now, cleaned as the field cleans typing; the field's text back.
    std::string TypeIntoField(std::string_view text);
    void FocusField(bool focused);

private:
    std::vector<InputEvent> PollEvents() override { return canvas_->PollEvents(); }
    CanvasPlacement Placement() const override;
    void Draw(const engine::Runtime& runtime) override;
    // The end-of-frame services, then the page's name input put over the field.
    void EndFrame(float dt) override;
    engine::AudioDevice& Audio() override { return audio_; }
    // A frame the hidden page missed is drawn once it shows; a notice wants one when it goes.
    engine::Pace Demand() const override;

    const engine::Runtime& Runtime() const { return session_->Runtime(); }
    FrameSizes Sizes() const;
    glm::vec2 ToPage(glm::vec2 canvasPoint) const;
    engine::TextInputField* ShownField() const;
    void PlaceField();
    void Announce();
    void ShowPanel();

    double started_;
    long frameCount_ = 0;
    bool missed_ = false;
    // Whether this frame drew the canvas.
    bool drawn_ = false;
    std::vector<std::string> log_;
    LiveRegion liveRegion_;
    std::string panelLines_;
    CanvasGlyphSource glyphs_;
    // The scenes' sources go before the device they sound on: the runtime is made after this.
    DeferredAudioDevice audio_{[] { return std::make_unique<OpenAlAudioDevice>(SoundClips::Sources()); }};
    // The board of this device, when the ranking is not online.
    BrowserStorage storage_;
    std::unique_ptr<ObjectStore> objectStore_;
    std::unique_ptr<WebPlatform> platform_;
    std::optional<ScreenFrame> screen_;
    std::optional<GameSession> session_;
    std::optional<WebCanvas> canvas_;
    std::optional<GlesRenderer> renderer_;
    std::string placedField_;
};

}  // namespace voxtrench
