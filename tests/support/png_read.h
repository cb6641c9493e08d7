#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qtest {

struct Image {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> argb;  // one 0xAARRGGBB word a pixel, row by row
};

// Reads a PNG file; an empty image when it cannot.
Image ReadPng(const std::string& path);

}  // namespace qtest
