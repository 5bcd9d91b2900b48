/*
 * Plays pretend rewarded videos with a small state machine driven by update(): Idle, Loading,
 * Ready, Playing, Ended, then Loading again after closeVideo(). One timer, remaining_, serves both
 * the loading wait and the playing time. show() and closeVideo() only queue a result with its
 * handler, and the next update() runs it, so no handler is called from inside the call that caused
 * it.
 */
#include "platform/ads/house_ads.h"
#include "platform/core/log.h"

namespace ads {

// Its own stream (seed + 1): how many banners were asked for does not change which videos fill.
HouseRewardedSdk::HouseRewardedSdk(HouseAdConfig config) : config_(std::move(config)), random_(config_.seed + 1) {}

HouseRewardedSdk::~HouseRewardedSdk() = default;

void HouseRewardedSdk::initialize(const std::string& gameId, bool testMode)
{
    testMode_ = testMode;
    // Every scene with a video button initialises again; only the first starts loading.
    if (state_ == State::Idle) {
        core::log("House videos: initialised for game ", gameId, testMode ? " (test mode)" : "");
        startLoading();
    }
}

void HouseRewardedSdk::startLoading()
{
    state_ = State::Loading;
    remaining_ = config_.latencySeconds;
    // Whether this load fills is settled here and acted on when the wait ends. A rate of 1 or more
    // takes no number from random_.
    fill_ = config_.fillRate >= 1 || random_.value() < static_cast<float>(config_.fillRate);
}

bool HouseRewardedSdk::isReady(const std::string&) const { return state_ == State::Ready; }

void HouseRewardedSdk::show(const std::string&, ShowResultHandler onResult)
{
    if (state_ != State::Ready) {
        core::log("House videos: no video ready to show");
        // A refused show leaves handler_ alone, so a video already playing still reports to its
        // own caller.
        results_.emplace_back(std::move(onResult), ShowResult::Failed);
        return;
    }
    state_ = State::Playing;
    remaining_ = config_.videoSeconds;
    handler_ = std::move(onResult);
    const auto& list = config_.videoCreatives;
    creative_ =
        list.empty() ? std::string() : list[static_cast<std::size_t>(random_.range(0, static_cast<int>(list.size())))];
}

void HouseRewardedSdk::update(double realSeconds)
{
    switch (state_) {
    case State::Loading:
        remaining_ -= realSeconds;
        // The tolerance absorbs rounding left by many small subtractions, which could otherwise
        // cost one more frame.
        if (remaining_ <= 1e-9) {
            if (fill_) {
                state_ = State::Ready;
            } else {
                core::log("House videos: no fill, trying again");
                startLoading();
            }
        }
        break;
    case State::Playing:
        remaining_ -= realSeconds;
        if (remaining_ <= 1e-9) {
            remaining_ = 0;
            state_ = State::Ended;
        }
        break;
    case State::Idle:
    case State::Ready:
    case State::Ended: break;
    }
    // Moved out before the loop because a handler may call show() again, and appending to results_
    // while walking it could invalidate the iterators. A result queued that way waits for the next
    // update().
    auto due = std::move(results_);
    results_.clear();
    for (auto& [handler, result] : due)
        if (handler)
            handler(result);
}

bool HouseRewardedSdk::videoOnScreen() const { return state_ == State::Playing || state_ == State::Ended; }

const std::string& HouseRewardedSdk::videoCreative() const { return creative_; }

double HouseRewardedSdk::videoSecondsLeft() const { return state_ == State::Playing ? remaining_ : 0.0; }

void HouseRewardedSdk::closeVideo()
{
    if (!videoOnScreen())
        return;
    // Only update() can reach Ended, so closing with even a fraction of a second left counts as
    // Skipped.
    const ShowResult result = state_ == State::Ended ? ShowResult::Finished : ShowResult::Skipped;
    results_.emplace_back(std::move(handler_), result);
    handler_ = nullptr;
    startLoading(); // the next video loads while the player collects the reward
}

} // namespace ads
