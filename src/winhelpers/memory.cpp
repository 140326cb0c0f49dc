#include "winhelpers/memory.h"

#include <cmath>
#include <fstream>
#include <string>

double memory_info::FreePhysicalMemoryMB() {
    // Unlike the free memory, the available memory takes in the caches that would be given up.
    std::ifstream report("/proc/meminfo");
    for (std::string word; report >> word;) {
        double kilobytes = 0;
        if (word == "MemAvailable:" && report >> kilobytes) return BytesToMB(kilobytes * 1024);
    }
    return 0;
}

double memory_info::BytesToMB(double bytes) { return std::round(bytes / 1024 / 1024 * 100) / 100; }

void MemoryBlock::Hold(std::unique_ptr<Block> block) {
    Unlock();
    block_ = std::move(block);
}

std::byte* MemoryBlock::Pointer() {
    Lock();
    return pointer_;
}

bool MemoryBlock::Allocate(int size) {
    Free();
    if (size < 0) return false;
    try {
        block_ = std::make_unique<Block>(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool MemoryBlock::Lock() {
    if (!block_ || pointer_) return false;
    pointer_ = block_->data();
    return pointer_ != nullptr;
}

std::unique_ptr<MemoryBlock::Block> MemoryBlock::Release() {
    Unlock();
    return std::move(block_);
}
