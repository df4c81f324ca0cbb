#pragma once

#include "backup/archive/BlockCodec.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Compresses or inflates the blocks of a run on worker threads while the run's own thread reads
// and writes the archive. A fixed ring of slots bounds what is in flight; the run fills the next
// free slot, submits it, and takes results back strictly in the order it submitted them, so
// every decision that follows (part boundaries, raw fallbacks, events) is made in the same order
// as without workers. With one thread no worker is started and each job runs at once on submit.
// It does not read or write files, and never touches the run's owner.
class BlockPool
{
public:
    enum class Job { Compress, Inflate };

    struct Slot
    {
        std::vector<std::uint8_t> in;  // BlockCodec::BlockSize bytes
        std::vector<std::uint8_t> out; // BlockCodec::BlockSize bytes
        std::size_t inSize = 0;
        bool work = true;              // false: passed through untouched (a raw block)
        // Results.
        BlockCodec::Packed packed = BlockCodec::Packed::Failed; // Compress
        bool inflated = false;                                  // Inflate
        std::size_t outSize = 0;
    };

    // threads 0: one per core this process may run on.
    BlockPool(Job job, int level, unsigned threads);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // Cores this process may run on (honours an affinity mask such as taskset's), at least 1.
    static unsigned coreCount();

    bool full() const { return m_count == m_slots.size(); }
    bool empty() const { return m_count == 0; }
    // The slot to fill next; only when not full.
    Slot& next();
    void submit();
    // The oldest submitted slot, once its job is done; only when not empty.
    Slot& oldest();
    void release();
    // Drops what is in flight, waiting for jobs already running.
    void clear();

private:
    void workerLoop(std::size_t index);
    void run(Slot& slot, BlockCodec& codec) const;

    Job m_job;
    std::vector<Slot> m_slots;
    std::vector<std::unique_ptr<BlockCodec>> m_codecs; // one per worker, or one used inline
    std::vector<std::thread> m_workers;
    std::size_t m_count = 0; // slots in flight, owned by the run's thread

    // Shared with the workers: jobs are numbered in submit order.
    std::mutex m_mutex;
    std::condition_variable m_jobReady;
    std::condition_variable m_jobDone;
    std::uint64_t m_submitted = 0; // jobs handed out so far
    std::uint64_t m_taken = 0;     // jobs a worker has started
    std::vector<std::uint64_t> m_doneSeq; // per slot: number of its last finished job + 1
    std::uint64_t m_headSeq = 0;   // job number of the oldest slot
    std::uint64_t m_awaited = 0;   // job number + 1 the run's thread waits for, 0: none
    unsigned m_idle = 0;           // workers waiting for a job
    bool m_stop = false;
};
