#pragma once
// The shared main of the fuzz drivers. A driver is one source file that defines the
// three functions below; the harness feeds it mutated inputs, one after another, in
// one process:
//   fuzz_<kind>.exe <work folder> <first index> <count> [seed folder]
// Input i is mutation i of a seed (the seeds are the driver's own, made in code, plus
// every file of the seed folder). Before each input the harness writes it to
// <work>\current.bin and its index to <work>\index.txt. An input that crashes the
// reader is copied to <work>\crash-<kind>-<i>.bin (exit code 2); one that runs longer
// than the watchdog's limit to <work>\hang-<kind>-<i>.bin (exit code 3). The script
// scripts/fuzz.sh runs batches and starts again after such an input.
#include <cstdint>
#include <string>
#include <vector>

// Name of the reader kind (file names of saved inputs).
extern const char* const g_szFuzzKind;
// Valid files made in code, the starting points of the mutations.
void FuzzSeeds(std::vector<std::vector<uint8_t>>& seeds);
// Loads the input at szPath with the reader; true when the reader accepted it.
bool FuzzLoad(const char* szPath);

// For a driver that finds a fault that is no crash (say, an accepted input that its
// own writer cannot write back): the input is kept and counted as a crash.
[[noreturn]] void FuzzFault(const char* szWhat);
