#include "platform/audio/clip_jobs.h"

#include <system_error>
#include <utility>

namespace pindrow {

ClipJobs::ClipJobs(std::vector<Job> jobs) {
    pending.reserve(jobs.size());
    for (Job& job : jobs) {
#ifdef __EMSCRIPTEN__
        pending.push_back(std::async(std::launch::deferred, std::move(job)));
#else
        try {
            pending.push_back(std::async(std::launch::async, job));
        } catch (const std::system_error&) {
            pending.push_back(std::async(std::launch::deferred, std::move(job)));
        }
#endif
    }
}

std::shared_ptr<const AudioClip> ClipJobs::Take(std::size_t index) {
    if (index >= pending.size() || !pending[index].valid()) return nullptr;
    return pending[index].get();
}

}  // namespace pindrow
