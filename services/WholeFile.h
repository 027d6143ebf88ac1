#pragma once
#include <string>

// Writes bytes to path whole or not at all: into a file of this process's own (two games on
// one data folder never share it), synced, then renamed over path. false with why on failure.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& why);
