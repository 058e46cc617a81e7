#pragma once

#include <string>
#include <vector>

#include "app/RunStats.h"

// The JSON summary of a run (--report): frames run; the frame cost (the real time of a frame's
// work) as median, maximum and percentiles; the interval between frame starts as percentiles
// (what a player sees in a window); the intervals over 33 ms after the first second; the
// measured frames per second; the start-up time to the end of the first frame; how frames were
// paced; the active scene; the player's position, rotation, health and stamina when a player
// exists; the count of log lines per level; the world's state hash ("stateHash", 16 hex
// digits); and "soak": the simulated seconds, resident bytes and live objects after the first
// simulated minute (null before it) and at the end, and the non-finite value check ("nan": null,
// or the first object found).
std::string BuildRunReport(const RunStats& stats);
// False with a message on standard error when the file cannot be written (a full disk too).
bool WriteRunReport(const std::string& path, const RunStats& stats);

// The `percent` percentile of `values`, interpolated between the nearest ranks (so the 50th is
// the median); 0 for no values.
double Percentile(std::vector<double> values, double percent);
