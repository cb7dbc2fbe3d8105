// ClipJobs: each job is claimed once, by a worker or by its taker, whichever comes first.
#include "platform/audio/clip_jobs.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <utility>

namespace pindrow {

ClipJobs::ClipJobs(std::vector<Job> list, std::size_t workers)
    : jobs(std::move(list)), results(jobs.size()), claimed(std::make_unique<std::atomic<bool>[]>(jobs.size())) {
    clips.reserve(jobs.size());
    for (auto& r : results) clips.push_back(r.get_future());
#ifndef __EMSCRIPTEN__
    const std::size_t count = std::min(workers, jobs.size());
    for (std::size_t t = 0; t < count; ++t) {
        try {
            threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // the jobs no worker takes run when taken
        }
    }
#else
    (void)workers;
#endif
}

ClipJobs::~ClipJobs() {
    for (std::thread& t : threads) t.join();
}

void ClipJobs::Run(std::size_t index) {
    if (claimed[index].exchange(true)) return;
    try {
        results[index].set_value(jobs[index]());
    } catch (...) {
        results[index].set_exception(std::current_exception());
    }
}

void ClipJobs::Work() {
    for (std::size_t i = next++; i < jobs.size(); i = next++) Run(i);
}

std::shared_ptr<const AudioClip> ClipJobs::Take(std::size_t index) {
    if (index >= clips.size() || !clips[index].valid()) return nullptr;
    // A job no worker has reached yet runs here; one a worker is making is waited for.
    Run(index);
    return clips[index].get();
}

}  // namespace pindrow
