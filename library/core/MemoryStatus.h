#pragma once
// The free physical memory, as the Editor's undo buffers size themselves by it.
#include <cstddef>
#include <cstdint>

// Available physical memory in bytes; more than a size_t holds (4 GB and more in a
// 32-bit program) reads as the largest size_t.
size_t FreePhysicalMemory();

// nBytes, or nMax when it is larger.
uint64_t SaturateMemorySize(uint64_t nBytes, uint64_t nMax);
