#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/Ease.hpp"
#include "engine/Pace.hpp"

namespace voxtrench::engine {

class Node;

enum class LoopType { Restart, Yoyo };

// Drives something from its value when the tween starts (not when it is made) to a target.
// Time left over when a step ends is handed on (to the next loop, or to the next tween of a
// sequence), so loops and sequences keep a constant speed whatever the frame length.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    static constexpr int kEndless = -1;

    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    // Ties the tween to an object: destroying the object kills the tween.
    Tween& SetLink(const void* target);
    // Marks motion that goes on by itself, which may be drawn at a lower rate.
    Tween& SetAmbient();
    bool IsAmbient() const { return ambient_; }

    // Hands the tween to the running tween manager; it starts in the next tween step.
    std::shared_ptr<Tween> Play();
    // Stops where it stands, without completing and without calling back.
    void Kill() { killed_ = true; }

    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return complete_; }
    bool IsActive() const { return !killed_ && !complete_; }
    virtual bool LinksTo(const void* target) const { return link_ != nullptr && link_ == target; }
    // Whether what it moves may lie among `seen`: a tween linked to nothing may move anything.
    virtual bool MovesAny(const SeenParts& seen) const { return link_ == nullptr || seen.contains(link_); }

    // Advances by dt seconds. Returns the time left over once the tween completes in this step,
    // or a negative number while it is still running.
    double Advance(double dt);
    // Back to the state before its first step: the next step reads the start value afresh.
    void Reset();

protected:
    // Reads the start value.
    virtual void Begin() = 0;
    // Advances the current loop; returns the time left over when the loop ends, else negative.
    virtual double StepLoop(double dt) = 0;
    // Prepares the next loop.
    virtual void NextLoop(LoopType type) = 0;
    virtual void ResetState() = 0;

public:
    // Whether one loop takes any time at all (an endless loop of nothing must not spin forever).
    virtual bool HasDuration() const = 0;

protected:
    Ease ease_ = Ease::OutQuad;

private:
    int loops_ = 1;
    int loopsDone_ = 0;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    const void* link_ = nullptr;
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    bool ambient_ = false;
};

using TweenHandle = std::shared_ptr<Tween>;

// A tween of one value of type T between a getter and a setter.
template <class T>
class PropertyTween final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    PropertyTween(Getter get, Setter set, T target, float duration)
        : get_(std::move(get)), set_(std::move(set)), target_(target), duration_(duration) {}

protected:
    void Begin() override { start_ = get_(); }
    double StepLoop(double dt) override;
    void NextLoop(LoopType type) override;
    void ResetState() override {
        elapsed_ = 0.0;
        forward_ = true;
    }
    bool HasDuration() const override { return duration_ > 0.0f; }

private:
    static T Interpolate(const T& from, const T& to, float progress);

    Getter get_;
    Setter set_;
    T start_{};
    T target_;
    float duration_;
    double elapsed_ = 0.0;
    bool forward_ = true;
};

// Tweens played one after another.
class Sequence final : public Tween {
public:
    Sequence& Append(TweenHandle tween);
    bool LinksTo(const void* target) const override;
    bool MovesAny(const SeenParts& seen) const override;

protected:
    void Begin() override { index_ = 0; }
    double StepLoop(double dt) override;
    void NextLoop(LoopType type) override;
    void ResetState() override;
    bool HasDuration() const override;

private:
    std::vector<TweenHandle> tweens_;
    std::size_t index_ = 0;
};

// Keeps the running tweens and advances them once a frame.
class TweenManager {
public:
    void Add(TweenHandle tween);
    void Step(double dt);
    void KillLinked(const void* target);
    std::size_t Count() const { return tweens_.size(); }
    // Moving while any tween that is not ambient runs, ambient while only ambient ones do; an
    // ambient one counts only when it moves something in `seen`, when given.
    Motion Running(const SeenParts* seen = nullptr) const;

private:
    struct Entry {
        TweenHandle tween;
        bool fresh;
    };
    std::vector<Entry> tweens_;
};

// Ready-made tweens of what the game animates. None plays until Play() is called or it is
// appended to a sequence.
namespace tween {

std::shared_ptr<PropertyTween<glm::quat>> RotateWorld(Node& node, const glm::quat& target, float duration);
std::shared_ptr<PropertyTween<float>> MoveLocalX(Node& node, float target, float duration);
std::shared_ptr<PropertyTween<float>> MoveLocalY(Node& node, float target, float duration);
// The alpha of a colour held by `owner`; only the alpha changes.
std::shared_ptr<PropertyTween<float>> ColorAlpha(const void* owner, glm::vec4& color, float target, float duration);
std::shared_ptr<PropertyTween<float>> Float(const void* owner, std::function<float()> get,
                                            std::function<void(const float&)> set, float target, float duration);
std::shared_ptr<Sequence> MakeSequence();

}  // namespace tween

template <class T>
double PropertyTween<T>::StepLoop(double dt) {
    elapsed_ += dt;
    const bool ended = elapsed_ >= duration_;
    const float linear = ended || duration_ <= 0.0f ? 1.0f : static_cast<float>(elapsed_ / duration_);
    const float progress = Evaluate(ease_, forward_ ? linear : 1.0f - linear);
    set_(forward_ && ended ? target_ : (!forward_ && ended ? start_ : Interpolate(start_, target_, progress)));
    if (!ended) return -1.0;
    const double leftover = elapsed_ - duration_;
    elapsed_ = 0.0;
    return leftover;
}

template <class T>
void PropertyTween<T>::NextLoop(LoopType type) {
    if (type == LoopType::Yoyo) forward_ = !forward_;
}

}  // namespace voxtrench::engine
