#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Random.hpp"
#include "engine/RoutineScheduler.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "engine/Tween.hpp"
#include "engine/ui/ScreenInsets.hpp"

namespace voxtrench::engine {

class AudioDevice;

// The engine of one run: the loaded scenes, the clocks, the frame routines and the tweens, and
// the frame that drives them all. One lives at a time; Current() reaches it. Whatever the run
// sets for all its parts (the debug log's switch, the random source, the sound device, the one
// component of each single-instance type, the screen's unsafe margins) lives here too, so that it
// ends with the run and a run never starts from what an earlier one left.
class Runtime {
public:
    using SceneBuilder = std::function<void(Scene&)>;
    using Clock = std::function<double()>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    void RegisterScene(std::string name, SceneBuilder builder);
    // Builds the named scene on top of the loaded ones and wakes its components.
    Scene& LoadScene(const std::string& name);
    // An empty scene on top of the loaded ones, for content built by hand.
    Scene& CreateScene(const std::string& name);
    // Takes the scene away at the end of the frame.
    void UnloadScene(const std::string& name);
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    template <class T>
    T* FindComponent() const;
    Node* FindNode(std::string_view name) const;

    // Runs `event` at the start of the next frame, where input is handled.
    void Post(std::function<void()> event);
    // Input, Start, Update, routines, tweens, LateUpdate, then the removal of what was destroyed.
    void Frame(float dt);

    // What the frames after this one have to show: the components' steps, the tweens and the
    // routines' waits put together. With `shownAlone`, something covering all else (an opaque
    // panel), only the ambient motion within it can be seen and asks for frames.
    Pace Demand(const Node* shownAlone = nullptr) const;

    // Whether the player asked for reduced motion: motion that goes on by itself (a wandering
    // light, an endless spin, a flashing label) stays still; the game's own animations stay.
    void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool ReducedMotion() const { return reducedMotion_; }

    const FrameTime& GetTime() const { return time_; }
    // The real clock read now, not at the start of the frame.
    double RealTimeNow() const { return realClock_(); }
    // Real time in seconds since the runtime began; tests and the headless runner replace it.
    void SetRealClock(Clock clock);

    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }

    // The run's random source, seeded from the clock unless the run is given a seed.
    RandomStream& Random() { return random_; }

    // Whether the debug log is written while this run lives (see Log).
    void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
    bool LogEnabled() const { return logEnabled_; }

    // Where the run's audio sources sound; none, and they are silent. The device outlives the run,
    // so that the sources' scenes go first.
    void SetAudioDevice(AudioDevice* device) { audio_ = device; }
    AudioDevice* Audio() const { return audio_; }

    void SetScreenInsets(ScreenInsets insets) { screenInsets_ = insets; }
    ScreenInsets CurrentInsets() const { return screenInsets_; }

    // The component of type T that stands for its type in this run: the one that claimed it, else
    // the first found in the scenes (then kept), else none.
    template <class T>
    T* Single();
    // Makes `component` the one of its type unless another is; whether it is the one.
    bool ClaimSingle(std::type_index type, Component& component);
    // Forgets `component` as the one of its type, as it goes.
    void ReleaseSingle(std::type_index type, const Component& component);

private:
    FrameTime time_;
    Clock realClock_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::vector<std::string> unloads_;
    std::vector<std::function<void()>> events_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    RandomStream random_ = RandomStream::FromClock();
    bool logEnabled_ = true;
    bool reducedMotion_ = false;
    AudioDevice* audio_ = nullptr;
    ScreenInsets screenInsets_;
    std::unordered_map<std::type_index, Component*> singles_;
};

template <class T>
T* Runtime::FindComponent() const {
    for (const auto& scene : scenes_) {
        if (T* found = scene->FindComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Runtime::Single() {
    Component*& single = singles_[typeid(T)];
    if (single == nullptr) single = FindComponent<T>();
    return static_cast<T*>(single);
}

}  // namespace voxtrench::engine
