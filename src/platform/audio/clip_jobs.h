// ClipJobs: clips made on worker threads while the caller goes on with other work (the game's
// synthesized sounds take longer to make than the rest of the scene around them). A few workers
// take the jobs in order, each the next one left; Take waits for a job a worker is making and runs
// one no worker has reached yet itself. Where no thread can be started (the browser build, or the
// system refuses one) every job runs on the calling thread when its clip is taken. The jobs must
// not touch the scene: only the clips cross threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace pindrow {

class ClipJobs {
public:
    using Job = std::function<std::shared_ptr<const AudioClip>()>;

    // Starts `workers` threads (at most one a job) on the jobs; put the longest first.
    ClipJobs(std::vector<Job> jobs, std::size_t workers);
    // Waits for the workers, which make every clip not taken yet (without workers those never run).
    ~ClipJobs();
    ClipJobs(const ClipJobs&) = delete;
    ClipJobs& operator=(const ClipJobs&) = delete;

    std::size_t Size() const { return jobs.size(); }
    // Job `index`'s clip, waiting for it if it is still being made; each index is taken once (a
    // second take, or one past Size(), is nullptr). An exception the job threw is thrown here.
    std::shared_ptr<const AudioClip> Take(std::size_t index);

private:
    // Runs job `index` into its result unless another thread already claimed it.
    void Run(std::size_t index);
    void Work();

    std::vector<Job> jobs;
    std::vector<std::promise<std::shared_ptr<const AudioClip>>> results;
    std::vector<std::future<std::shared_ptr<const AudioClip>>> clips;
    std::unique_ptr<std::atomic<bool>[]> claimed;
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
};

}  // namespace pindrow
