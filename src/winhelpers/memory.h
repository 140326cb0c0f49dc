#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace memory_info {

// Both to two decimals.
double FreePhysicalMemoryMB();
double BytesToMB(double bytes);

// The system takes memory back by itself.
inline void ReleaseMemory(double, double) {}

}  // namespace memory_info

// Owns one zero-filled block, whose address is known while it is locked.
class MemoryBlock {
public:
    using Block = std::vector<std::byte>;

    Block* Handle() const { return block_.get(); }
    void SetHandle(std::unique_ptr<Block> block);
    // Locks the block; null when there is none.
    std::byte* Pointer();
    std::size_t Size() const { return block_ ? block_->size() : 0; }

    bool AllocateMemory(int size);
    // True only when this call made the lock.
    bool LockMemory();
    void UnlockMemory() { pointer_ = nullptr; }
    void FreeMemory() { SetHandle(nullptr); }
    [[nodiscard]] std::unique_ptr<Block> ReleaseDontFreeMemory();

private:
    std::unique_ptr<Block> block_;
    std::byte* pointer_ = nullptr;
};
