/*
 * Runs compress or inflate jobs for a run over a fixed ring of slots, with jobs numbered in submit
 * order: job seq lives in slot seq % size. The run's thread calls next and submit to hand a job
 * out, then oldest and release to take results back in the same order. Workers claim jobs through
 * m_taken and m_submitted under the mutex and mark a slot finished by storing seq + 1 in
 * m_doneSeq. With one thread no worker exists and submit runs the job at once. The destructor
 * drains the ring before it stops the workers.
 */
#include "backup/archive/BlockPool.h"

#include <algorithm>
#include <sched.h>

namespace {

// Enough slots that no worker waits while the run's thread writes a result, few enough that a
// run holds well under a megabyte of blocks.
constexpr std::size_t SlotsPerWorker = 4;
constexpr std::size_t MaxSlots = 64;

} // namespace

unsigned BlockPool::coreCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // Counts the CPUs in this process's affinity mask; hardware_concurrency may give 0, so the
    // fallback is at least 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return static_cast<unsigned>(n);
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

BlockPool::BlockPool(Job job, int level, unsigned threads) : m_job(job)
{
    const unsigned workers = threads == 0 ? coreCount() : threads;
    // One thread: the jobs run on the run's own thread, exactly as without a pool.
    const std::size_t slots = workers <= 1 ? 1 : std::min(MaxSlots, workers * SlotsPerWorker);
    m_slots.resize(slots);
    for (Slot& slot : m_slots) {
        slot.in.resize(BlockCodec::BlockSize);
        slot.out.resize(BlockCodec::BlockSize);
    }
    m_doneSeq.assign(slots, 0);
    // Each worker uses the codec at its own index, so no two threads share zlib streams.
    const unsigned codecs = workers <= 1 ? 1 : workers;
    for (unsigned i = 0; i < codecs; ++i)
        m_codecs.push_back(std::make_unique<BlockCodec>(level));
    if (workers > 1) {
        m_workers.reserve(workers);
        for (unsigned i = 0; i < workers; ++i)
            m_workers.emplace_back([this, i] { workerLoop(i); });
    }
}

BlockPool::~BlockPool()
{
    // Waiting out every submitted job first means no worker still writes into a slot when the
    // slots are destroyed.
    clear();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_jobReady.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

BlockPool::Slot& BlockPool::next()
{
    // The free slot after the in-flight ones: with 4 slots, head 6 and 2 in flight, slot 0. Its
    // results are reset so nothing from the slot's previous job is read back.
    Slot& slot = m_slots[(m_headSeq + m_count) % m_slots.size()];
    slot.inSize = 0;
    slot.work = true;
    slot.packed = BlockCodec::Packed::Failed;
    slot.inflated = false;
    slot.outSize = 0;
    return slot;
}

void BlockPool::submit()
{
    const std::uint64_t seq = m_headSeq + m_count;
    const std::size_t index = seq % m_slots.size();
    ++m_count;
    // The job runs here and all counters are set past it, so oldest returns the slot at once
    // without waiting.
    if (m_workers.empty()) {
        run(m_slots[index], *m_codecs.front());
        m_doneSeq[index] = seq + 1;
        m_submitted = seq + 1;
        m_taken = seq + 1;
        return;
    }
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_submitted = seq + 1;
        // Only an idle worker needs waking; a busy one sees m_taken < m_submitted under the lock
        // before it waits again.
        wake = m_idle > 0;
    }
    if (wake)
        m_jobReady.notify_one();
}

BlockPool::Slot& BlockPool::oldest()
{
    const std::size_t index = m_headSeq % m_slots.size();
    if (!m_workers.empty()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Setting m_awaited lets the worker that finishes exactly this job wake the run's thread.
        m_awaited = m_headSeq + 1;
        // seq + 1 tells this job apart from the slot's earlier one, which left headSeq + 1 - slots
        // there.
        m_jobDone.wait(lock, [&] { return m_doneSeq[index] == m_headSeq + 1; });
        m_awaited = 0;
    }
    return m_slots[index];
}

void BlockPool::release()
{
    // The slot returns to the ring; next will reset it before it is filled again.
    ++m_headSeq;
    --m_count;
}

void BlockPool::clear()
{
    while (!empty()) {
        oldest();
        release();
    }
}

void BlockPool::workerLoop(std::size_t index)
{
    BlockCodec& codec = *m_codecs[index];
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // The idle count tells submit whether a notify is needed.
        ++m_idle;
        m_jobReady.wait(lock, [&] { return m_stop || m_taken < m_submitted; });
        --m_idle;
        if (m_stop)
            return;
        // Jobs are claimed in number order but may finish out of order; oldest restores the order.
        const std::uint64_t seq = m_taken++;
        const std::size_t slot = seq % m_slots.size();
        // The lock is released during the job so other workers and submit can go on.
        lock.unlock();
        run(m_slots[slot], codec);
        lock.lock();
        m_doneSeq[slot] = seq + 1;
        // Only the job the run's thread waits for is worth waking it.
        if (m_awaited == seq + 1)
            m_jobDone.notify_one();
    }
}

void BlockPool::run(Slot& slot, BlockCodec& codec) const
{
    // A raw block still takes a job number and a slot, so results stay in submit order.
    if (!slot.work)
        return;
    if (m_job == Job::Compress)
        slot.packed = codec.compress(slot.in.data(), slot.inSize, slot.out.data(), slot.outSize);
    else
        slot.inflated = codec.inflate(slot.in.data(), slot.inSize, slot.out.data(), slot.outSize);
}
