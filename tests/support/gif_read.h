#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace qtest {

// What giflib's decoder reads from a file: every frame as it is shown (each
// stored rectangle drawn over the frame before), and how it is shown.
struct Gif {
    bool ok = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::vector<std::uint32_t>> frames;  // width x height words, 0xFFRRGGBB
    std::vector<int> delays;                         // hundredths of a second
    std::vector<int> disposals;
    int loops = -1;  // the NETSCAPE2.0 count: 0 is forever; -1 when absent
    std::set<std::uint32_t> palette;
};

// Reads a GIF file; `ok` false when it cannot.
Gif ReadGif(const std::string& path);

}  // namespace qtest
