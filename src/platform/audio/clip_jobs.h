// ClipJobs: clips made on worker threads while the caller goes on with other work (the game's
// synthesized sounds take longer to make than the rest of the scene around them). Each job runs
// on a thread of its own; Take waits for the one asked for. Where no thread can be started (the
// browser build, or the system refuses one) the jobs run on the calling thread, one after another,
// when their clip is taken. The jobs must not touch the scene: only the clips cross threads.
#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pindrow {

class ClipJobs {
public:
    using Job = std::function<std::shared_ptr<const AudioClip>()>;

    // Starts every job.
    explicit ClipJobs(std::vector<Job> jobs);
    // Waits for the jobs still running; jobs left to the calling thread and never taken never run.
    ~ClipJobs() = default;
    ClipJobs(const ClipJobs&) = delete;
    ClipJobs& operator=(const ClipJobs&) = delete;

    std::size_t Size() const { return pending.size(); }
    // Job `index`'s clip, waiting for it if it is still being made; each index is taken once (a
    // second take, or one past Size(), is nullptr). An exception the job threw is thrown here.
    std::shared_ptr<const AudioClip> Take(std::size_t index);

private:
    std::vector<std::future<std::shared_ptr<const AudioClip>>> pending;
};

}  // namespace pindrow
