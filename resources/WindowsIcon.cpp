// SPDX-FileCopyrightText: 2026 The ebo developers
// SPDX-License-Identifier: MIT
//
// Build tool for ebo.exe's icons, with no Qt, run on the machine that
// builds: turns the icon drawings (XPM) into one Windows .ico, each size
// from a drawing and a whole multiple, as the Linux icons are made.
//   windows-icon OUTPUT.ico DRAWING.xpm:FACTOR...
// Each image is a 32-bit DIB with its AND mask, as every Windows reads.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, top row first
};

// The quoted strings of an XPM file, in order.
std::vector<std::string> QuotedStrings(std::istream& in)
{
    std::vector<std::string> strings;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find('"');
        const std::size_t close = line.rfind('"');
        if (open != std::string::npos && close > open)
            strings.push_back(line.substr(open + 1, close - open - 1));
    }
    return strings;
}

bool ReadXpm(const std::string& name, Image* image)
{
    std::ifstream in(name);
    const std::vector<std::string> strings = QuotedStrings(in);
    if (strings.empty())
        return false;
    int colours = 0;
    int perPixel = 0;
    std::istringstream header(strings[0]);
    if (!(header >> image->width >> image->height >> colours >> perPixel) || perPixel < 1 ||
        strings.size() < static_cast<std::size_t>(1 + colours + image->height))
        return false;
    std::map<std::string, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const std::string& entry = strings[static_cast<std::size_t>(i)];
        const std::string key = entry.substr(0, static_cast<std::size_t>(perPixel));
        const std::size_t hash = entry.find('#');
        palette[key] = hash == std::string::npos
            ? 0  // None: transparent
            : 0xFF000000u | static_cast<std::uint32_t>(std::strtoul(entry.c_str() + hash + 1, nullptr, 16));
    }
    for (int y = 0; y < image->height; ++y) {
        const std::string& row = strings[static_cast<std::size_t>(1 + colours + y)];
        for (int x = 0; x < image->width; ++x)
            image->pixels.push_back(
                palette[row.substr(static_cast<std::size_t>(x * perPixel), static_cast<std::size_t>(perPixel))]);
    }
    return true;
}

Image Enlarged(const Image& image, int factor)
{
    Image large {image.width * factor, image.height * factor, {}};
    for (int y = 0; y < large.height; ++y)
        for (int x = 0; x < large.width; ++x)
            large.pixels.push_back(image.pixels[static_cast<std::size_t>((y / factor) * image.width + x / factor)]);
    return large;
}

void Put(std::vector<unsigned char>* bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes->push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A BITMAPINFOHEADER of twice the height (image and mask), the pixels
// bottom row first, then the AND mask, each row a whole number of words.
std::vector<unsigned char> Dib(const Image& image)
{
    std::vector<unsigned char> dib;
    const int maskRow = ((image.width + 31) / 32) * 4;
    Put(&dib, 40, 4);
    Put(&dib, static_cast<std::uint32_t>(image.width), 4);
    Put(&dib, static_cast<std::uint32_t>(image.height * 2), 4);
    Put(&dib, 1, 2);  // planes
    Put(&dib, 32, 2);  // bits per pixel
    Put(&dib, 0, 4);  // no compression
    Put(&dib, static_cast<std::uint32_t>(image.width * image.height * 4 + maskRow * image.height), 4);
    for (int i = 0; i < 4; ++i)
        Put(&dib, 0, 4);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x)
            Put(&dib, image.pixels[static_cast<std::size_t>(y * image.width + x)], 4);
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<unsigned char> row(static_cast<std::size_t>(maskRow), 0);
        for (int x = 0; x < image.width; ++x)
            if ((image.pixels[static_cast<std::size_t>(y * image.width + x)] >> 24) == 0)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<unsigned char>(0x80 >> (x % 8));
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return dib;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: windows-icon OUTPUT.ico DRAWING.xpm:FACTOR...\n");
        return 2;
    }
    std::vector<Image> images;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        const std::size_t colon = word.rfind(':');
        Image drawing;
        if (colon == std::string::npos || !ReadXpm(word.substr(0, colon), &drawing)) {
            std::fprintf(stderr, "windows-icon: cannot read %s\n", argv[i]);
            return 1;
        }
        images.push_back(Enlarged(drawing, std::atoi(word.c_str() + colon + 1)));
    }
    // ICONDIR, one ICONDIRENTRY each, then the images.
    std::vector<unsigned char> icon;
    Put(&icon, 0, 2);
    Put(&icon, 1, 2);
    Put(&icon, static_cast<std::uint32_t>(images.size()), 2);
    std::vector<std::vector<unsigned char>> dibs;
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const Image& image : images) {
        dibs.push_back(Dib(image));
        Put(&icon, static_cast<std::uint32_t>(image.width % 256), 1);  // 0 stands for 256
        Put(&icon, static_cast<std::uint32_t>(image.height % 256), 1);
        Put(&icon, 0, 1);
        Put(&icon, 0, 1);
        Put(&icon, 1, 2);
        Put(&icon, 32, 2);
        Put(&icon, static_cast<std::uint32_t>(dibs.back().size()), 4);
        Put(&icon, offset, 4);
        offset += static_cast<std::uint32_t>(dibs.back().size());
    }
    for (const std::vector<unsigned char>& dib : dibs)
        icon.insert(icon.end(), dib.begin(), dib.end());
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
    return out.good() ? 0 : 1;
}
