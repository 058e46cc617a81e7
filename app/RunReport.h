#pragma once

#include <string>

class GameSession;

// The JSON summary of a run (--report): frames run, frame-time median and maximum in
// milliseconds, the active scene, the player's position, rotation, health and stamina when a
// player exists, and the count of log lines per level.
std::string BuildRunReport(const GameSession& session);
// False with a message on standard error when the file cannot be written.
bool WriteRunReport(const std::string& path, const GameSession& session);
