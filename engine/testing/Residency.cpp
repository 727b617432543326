/*
 * Scans the process's smaps text line by line: a line containing the path arms the search, and the
 * next Rss: line supplies the kilobytes.
 */
#include "engine/testing/Residency.h"

#include <fstream>
#include <string>

namespace engine::testing {

long MappedResidentKb(const std::filesystem::path& file) {
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        if (line.find(file.string()) != std::string::npos) inside = true;
        else if (inside && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
    }
    return -1;
}

}  // namespace engine::testing
