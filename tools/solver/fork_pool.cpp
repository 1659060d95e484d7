/*
 * Runs work in forked processes whose number is capped by a semaphore in shared memory. Fork takes
 * a token on the child's behalf; the child does its work, gives the token back, joins its own
 * children and exits without returning to the caller. Tokens and counters sit in one mapping
 * common to the processes, while children_ and holdsToken_ are per-process copies that Fork
 * corrects in the child. Results come back through the record file or through a pipe that Join
 * drains.
 */
#include "tools/solver/fork_pool.h"

#include <fcntl.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/log/log.h"

namespace solver {

// Lives in a MAP_SHARED mapping, so a change by one process is seen by the others; ordinary
// members are copied at fork and then drift apart.
struct ForkPool::Shared {
    sem_t tokens;
    std::atomic<long> counters[kCounters];
};

// A count below 1 is raised to 1. The semaphore starts at jobs - 1: with 4 jobs, 3 children can
// start while the creator holds its token; with 1 job, Spawn blocks until the creator releases.
ForkPool::ForkPool(int jobs) : jobs_(std::max(1, jobs)), owner_(::getpid()) {
    void* memory =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::runtime_error(std::string("solver: shared memory: ") + std::strerror(errno));
    shared_ = new (memory) Shared;
    for (auto& c : shared_->counters) c.store(0);
    // The creating process holds one token.
    if (::sem_init(&shared_->tokens, 1, static_cast<unsigned>(jobs_ - 1)) != 0)
        throw std::runtime_error(std::string("solver: semaphore: ") + std::strerror(errno));
    char path[] = "/tmp/latch_solver_records_XXXXXX";
    recordFd_ = ::mkstemp(path);
    if (recordFd_ < 0)
        throw std::runtime_error(std::string("solver: record file: ") + std::strerror(errno));
    recordPath_ = path;
    ::fcntl(recordFd_, F_SETFL, O_APPEND);
}

ForkPool::~ForkPool() {
    // A forked copy must not tear down what the other processes still use.
    if (!IsOwner()) return;
    ReleaseToken();
    JoinAll();
    ::close(recordFd_);
    ::unlink(recordPath_.c_str());
    ::sem_destroy(&shared_->tokens);
    ::munmap(shared_, sizeof(Shared));
}

bool ForkPool::IsOwner() const {
    return ::getpid() == owner_;
}

void ForkPool::ReleaseToken() {
    // A second release would lift the semaphore above its limit and let one process too many work.
    if (!holdsToken_) return;
    holdsToken_ = false;
    ::sem_post(&shared_->tokens);
}

void ForkPool::AcquireToken() {
    if (holdsToken_) return;
    while (::sem_wait(&shared_->tokens) != 0 && errno == EINTR) {
    }
    holdsToken_ = true;
}

pid_t ForkPool::Fork() {
    // The token is taken for the child before it exists, so no more than `jobs` work.
    while (::sem_wait(&shared_->tokens) != 0 && errno == EINTR) {
    }
    // Text still buffered here would be copied into the child and written twice.
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid < 0) {
        engine::log::Error("solver: fork failed: {}", std::strerror(errno));
        ::sem_post(&shared_->tokens);
        return -1;
    }
    if (pid == 0) {
        // The parent's children are not ours.
        for (const Child& c : children_)
            if (c.replyFd >= 0) ::close(c.replyFd);
        // waitpid works only on a process's own children, so JoinAll in the child must not meet
        // its siblings' pids.
        children_.clear();
        holdsToken_ = true;
    }
    return pid;
}

void ForkPool::Finish(int status) {
    std::fflush(nullptr);
    ::_exit(status);
}

pid_t ForkPool::Spawn(const std::function<void()>& work) {
    pid_t pid = Fork();
    if (pid == 0) {
        work();
        ReleaseToken();
        JoinAll();
        Finish(0);
    }
    if (pid > 0) children_.push_back({pid, -1});
    return pid;
}

pid_t ForkPool::SpawnWithReply(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) {
        engine::log::Error("solver: pipe failed: {}", std::strerror(errno));
        return -1;
    }
    pid_t pid = Fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string reply = work();
        // Released before the write, which may block on a full pipe until the parent reads; no
        // token is tied up meanwhile.
        ReleaseToken();
        JoinAll();
        const char* p = reply.data();
        size_t left = reply.size();
        while (left > 0) {
            ssize_t n = ::write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<size_t>(n);
        }
        ::close(fds[1]);
        Finish(0);
    }
    ::close(fds[1]);
    // Only with the parent's write end closed can the read in Join reach end of file; otherwise it
    // would wait for ever.
    if (pid > 0)
        children_.push_back({pid, fds[0]});
    else
        ::close(fds[0]);
    return pid;
}

std::optional<std::string> ForkPool::Join(pid_t child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Child& c) { return c.pid == child; });
    if (it == children_.end()) return std::nullopt;
    Child c = *it;
    // Forgotten before the wait, so a second Join on the same pid returns nothing at once.
    children_.erase(it);
    std::optional<std::string> reply;
    if (c.replyFd >= 0) {
        // Read before waiting: a long reply would otherwise fill the pipe and stall the child.
        std::string text;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(c.replyFd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        ::close(c.replyFd);
        if (!text.empty()) reply = std::move(text);
    }
    int status = 0;
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        engine::log::Error("solver: branch process {} died of signal {}", c.pid, WTERMSIG(status));
    return reply;
}

void ForkPool::JoinAll() {
    while (!children_.empty()) Join(children_.front().pid);
}

void ForkPool::Record(const std::string& line) {
    std::string text = line + "\n";
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(recordFd_, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            engine::log::Error("solver: writing a record failed: {}", std::strerror(errno));
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::vector<std::string> ForkPool::Records() const {
    std::vector<std::string> out;
    FILE* f = std::fopen(recordPath_.c_str(), "r");
    if (!f) return out;
    std::string line;
    int ch;
    while ((ch = std::fgetc(f)) != EOF) {
        if (ch == '\n') {
            out.push_back(std::move(line));
            line.clear();
        } else {
            line.push_back(static_cast<char>(ch));
        }
    }
    std::fclose(f);
    return out;
}

void ForkPool::ClearRecords() {
    // The descriptor is in append mode, so the next record starts at byte 0 and not behind a gap.
    if (::ftruncate(recordFd_, 0) != 0)
        engine::log::Error("solver: emptying the record file failed: {}", std::strerror(errno));
}

// fetch_add yields the value before the addition, so n is added again: from 5 with n = 3 this
// returns 8. `index` must lie between 0 and kCounters - 1.
long ForkPool::AddToCounter(int index, long n) {
    return shared_->counters[index].fetch_add(n) + n;
}

long ForkPool::Counter(int index) const {
    return shared_->counters[index].load();
}

void ForkPool::ResetCounter(int index) {
    shared_->counters[index].store(0);
}

}  // namespace solver
