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

    Block* Held() const { return block_.get(); }
    void Hold(std::unique_ptr<Block> block);
    // Locks the block; null when there is none.
    std::byte* Pointer();
    std::size_t Size() const { return block_ ? block_->size() : 0; }

    bool Allocate(int size);
    // True only when this call made the lock.
    bool Lock();
    void Unlock() { pointer_ = nullptr; }
    void Free() { Hold(nullptr); }
    // Gives the block up, unfreed.
    [[nodiscard]] std::unique_ptr<Block> Release();

private:
    std::unique_ptr<Block> block_;
    std::byte* pointer_ = nullptr;
};
