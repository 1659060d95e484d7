#pragma once
// Branches of a search as processes. A forked child continues from an exact copy of its
// parent's memory, so a level state can be "saved" by forking and every branch goes on from
// the same frame, bit for bit, as a single run that played the same actions would: no replay
// of the prefix, and no drift from a physics world reused across loads.
//
// At most `jobs` processes simulate at once: each holds one token of a semaphore shared by
// every process of the pool while it works. A child is spawned holding a token; a process
// gives its own back (ReleaseToken) before it spawns children of its own, so no process ever
// waits for a token while it holds one. Children report through records appended to a file shared
// by the whole pool (one write per record, so records of concurrent processes never interleave),
// and may answer their parent directly through a pipe (Spawn with a reply).
//
// Rules for code run in a child: flush stdio before spawning (the pool does it), end with
// Finish() (no destructors run: the parent owns what the memory copy still refers to), and
// spawn only from a single-threaded process.

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace solver {

class ForkPool {
  public:
    // Sets up the shared tokens, counters and the record file (a temporary file, removed
    // when the pool that made it is destroyed). The creating process holds one token.
    explicit ForkPool(int jobs);
    ~ForkPool();
    ForkPool(const ForkPool&) = delete;
    ForkPool& operator=(const ForkPool&) = delete;

    int Jobs() const { return jobs_; }

    // Runs `work` in a child process that holds a token (until it releases it or ends). Blocks
    // until a token is free: release your own first. Returns the child's pid, or -1 (logged)
    // when fork fails.
    pid_t Spawn(const std::function<void()>& work);
    // As Spawn, and the child's `work` returns a short text that the parent gets back from
    // Join (nothing when the child died or returned nothing).
    pid_t SpawnWithReply(const std::function<std::string()>& work);
    // Waits for a child; its reply when it was spawned with one.
    std::optional<std::string> Join(pid_t child);
    // Waits for every child of this process spawned and not yet joined.
    void JoinAll();

    // Gives the caller's token back (when it holds one), and takes one again.
    void ReleaseToken();
    void AcquireToken();
    bool HoldsToken() const { return holdsToken_; }

    // Appends one record (a line; a newline is added) to the shared record file.
    void Record(const std::string& line);
    // Every record written so far, in write order.
    std::vector<std::string> Records() const;
    // Forgets the records (the file is emptied).
    void ClearRecords();

    // A counter shared by every process of the pool: adds `n` and returns the new value.
    long AddToCounter(int index, long n);
    long Counter(int index) const;
    void ResetCounter(int index);
    static constexpr int kCounters = 64;

    // Ends a child process at once (exit status `status`, no destructors, no atexit).
    [[noreturn]] static void Finish(int status = 0);

    // True in the process that made the pool.
    bool IsOwner() const;

  private:
    struct Shared;
    struct Child {
        pid_t pid;
        int replyFd;  // -1 without a reply pipe
    };
    pid_t Fork();

    int jobs_;
    Shared* shared_ = nullptr;
    pid_t owner_;
    int recordFd_ = -1;
    std::string recordPath_;
    std::vector<Child> children_;
    bool holdsToken_ = true;
};

}  // namespace solver
