/*
 * Advances values over time. A played tween is held by the manager, which steps it once a frame
 * until it is killed or complete; Advance runs the loops, while the derived classes supply the
 * start, the step and the change of loop. A sequence is itself a tween and passes time to its own
 * tweens one by one, so those are not handed to the manager. A negative result means still running
 * or no longer active, and anything else is the time left over for whatever comes next.
 */
#include "engine/Tween.hpp"

#include <algorithm>

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench::engine {

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

// The count is checked after a loop ends, so 0 still plays once. For a yoyo tween each direction
// is a loop: 2 goes there and back.
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops;
    loopType_ = type;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

// Only the address is kept and compared; the tween does not keep the target alive.
Tween& Tween::SetLink(const void* target) {
    link_ = target;
    return *this;
}

// Changes how Running() counts the tween, not how it advances. In a sequence, the sequence's own
// mark is the one that counts.
Tween& Tween::SetAmbient() {
    ambient_ = true;
    return *this;
}

std::shared_ptr<Tween> Tween::Play() {
    // The tween must already be held by a shared_ptr, or this throws. Play does not rewind: a
    // completed tween needs Reset() first.
    auto self = shared_from_this();
    Runtime::Current().Tweens().Add(self);
    return self;
}

double Tween::Advance(double dt) {
    if (!IsActive()) return -1.0;
    if (!started_) {
        started_ = true;
        Begin();
    }
    double left = dt;
    while (true) {
        const double leftover = StepLoop(left);
        // A setter may kill the tween during the step; it then ends without counting the loop or
        // calling back.
        if (leftover < 0.0 || killed_) return -1.0;
        ++loopsDone_;
        if (loops_ != kEndless && loopsDone_ >= loops_) {
            complete_ = true;
            if (onComplete_) onComplete_();
            return leftover;
        }
        NextLoop(loopType_);
        // A loop that takes no time would hand back the same leftover without end, so such a tween
        // does one loop per call.
        if (!HasDuration()) return -1.0;
        // With a duration of 0.5 and two loops, a step of 0.75 ends the first loop and puts 0.25
        // into the second. Another step of 0.5 completes it and returns 0.25.
        left = leftover;
    }
}

// A kill is not undone: killed_ stays as it is.
void Tween::Reset() {
    started_ = false;
    complete_ = false;
    loopsDone_ = 0;
    ResetState();
}

template <>
float PropertyTween<float>::Interpolate(const float& from, const float& to, float progress) {
    return from + (to - from) * progress;
}

// Slerp takes the shorter way round, and normalizing keeps rounding errors from leaving a
// quaternion that is not a pure rotation.
template <>
glm::quat PropertyTween<glm::quat>::Interpolate(const glm::quat& from, const glm::quat& to, float progress) {
    return glm::normalize(glm::slerp(from, to, progress));
}

Sequence& Sequence::Append(TweenHandle tween) {
    tweens_.push_back(std::move(tween));
    return *this;
}

// What a sequence moves is what its tweens move.
bool Sequence::MovesAny(const SeenParts& seen) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&seen](const TweenHandle& t) { return t->MovesAny(seen); });
}

// The links of the inner tweens count too, so destroying any one target kills the whole sequence
// before it can write to that target.
bool Sequence::LinksTo(const void* target) const {
    if (Tween::LinksTo(target)) return true;
    return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenHandle& t) { return t->LinksTo(target); });
}

double Sequence::StepLoop(double dt) {
    double left = dt;
    while (index_ < tweens_.size()) {
        // Each tween reads its start value when its turn comes, after the one before has finished.
        // With two tweens of 0.25, a step of 0.375 ends the first and gives 0.125 to the second.
        const double leftover = tweens_[index_]->Advance(left);
        if (leftover < 0.0) return -1.0;
        ++index_;
        left = leftover;
    }
    return left;
}

// The loop type is ignored: each loop plays forward again, and the inner tweens read their start
// values afresh.
void Sequence::NextLoop(LoopType /*type*/) {
    ResetState();
}

void Sequence::ResetState() {
    index_ = 0;
    for (auto& tween : tweens_)
        tween->Reset();
}

bool Sequence::HasDuration() const {
    return std::any_of(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t->HasDuration(); });
}

Motion TweenManager::Running(const SeenParts* seen) const {
    Motion motion = Motion::Still;
    for (const Entry& entry : tweens_) {
        if (!entry.tween->IsActive()) continue;
        // Nothing outranks full motion, so the search can stop here.
        if (!entry.tween->IsAmbient()) return Motion::Moving;
        if (seen == nullptr || entry.tween->MovesAny(*seen)) motion = Motion::Ambient;
    }
    return motion;
}

void TweenManager::Add(TweenHandle tween) {
    tweens_.push_back({std::move(tween), true});
}

void TweenManager::Step(double dt) {
    // Tweens made during this frame read their start value now and move from the next frame on.
    const std::size_t count = tweens_.size();
    // A tween played by a callback in this loop lies beyond `count`: the next step reads its start
    // value, and the one after that moves it.
    for (std::size_t i = 0; i < count; ++i) {
        // A completion callback may play tweens and so move the storage: index again after advancing.
        const TweenHandle tween = tweens_[i].tween;
        tween->Advance(tweens_[i].fresh ? 0.0 : dt);
        tweens_[i].fresh = false;
    }
    // Finished tweens leave only after the loop, so its indices hold even when a callback kills
    // others.
    std::erase_if(tweens_, [](const Entry& entry) { return !entry.tween->IsActive(); });
}

// Only marks the tweens, so it may be called during a step. A null target matches nothing.
void TweenManager::KillLinked(const void* target) {
    for (Entry& entry : tweens_) {
        if (entry.tween->LinksTo(target)) entry.tween->Kill();
    }
}

namespace tween {

std::shared_ptr<PropertyTween<glm::quat>> RotateWorld(Node& node, const glm::quat& target, float duration) {
    auto t = std::make_shared<PropertyTween<glm::quat>>([&node] { return node.WorldRotation(); },
                                                        [&node](const glm::quat& q) { node.SetWorldRotation(q); },
                                                        target, duration);
    t->SetLink(&node);
    return t;
}

// Writes x alone, so a tween of y can run on the same node beside it.
std::shared_ptr<PropertyTween<float>> MoveLocalX(Node& node, float target, float duration) {
    auto t =
        std::make_shared<PropertyTween<float>>([&node] { return node.localPosition.x; },
                                               [&node](const float& x) { node.localPosition.x = x; }, target, duration);
    t->SetLink(&node);
    return t;
}

std::shared_ptr<PropertyTween<float>> MoveLocalY(Node& node, float target, float duration) {
    auto t =
        std::make_shared<PropertyTween<float>>([&node] { return node.localPosition.y; },
                                               [&node](const float& y) { node.localPosition.y = y; }, target, duration);
    t->SetLink(&node);
    return t;
}

// The colour is held by reference and must live as long as `owner`, whose end is what stops the
// tween.
std::shared_ptr<PropertyTween<float>> ColorAlpha(const void* owner, glm::vec4& color, float target, float duration) {
    auto t = std::make_shared<PropertyTween<float>>([&color] { return color.a; },
                                                    [&color](const float& a) { color.a = a; }, target, duration);
    t->SetLink(owner);
    return t;
}

// With a null `owner` no destruction stops the tween, so whatever the two functions capture must
// outlast it.
std::shared_ptr<PropertyTween<float>> Float(const void* owner, std::function<float()> get,
                                            std::function<void(const float&)> set, float target, float duration) {
    auto t = std::make_shared<PropertyTween<float>>(std::move(get), std::move(set), target, duration);
    t->SetLink(owner);
    return t;
}

std::shared_ptr<Sequence> MakeSequence() {
    return std::make_shared<Sequence>();
}

}  // namespace tween

}  // namespace voxtrench::engine
