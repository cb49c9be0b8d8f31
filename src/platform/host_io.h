#pragma once
// Plain host files named by host paths, for the tools around the game (the
// script runner's scripts and screenshots, qvk-map's arguments). The game
// itself goes through Files.
#include <string>

namespace platform {

bool ReadHostFile(const std::string& path, std::string& out, std::string* error = nullptr);
bool WriteHostFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace platform
