#pragma once
// What tests check on rendered pages: a PDF's page size, its first page as an independent renderer
// (poppler's pdftoppm) draws it, and the strong colours an image shows.

#include "Judges.h"
#include "TempFolder.h"
#include "gfx/Image.h"
#include "gfx/PngFile.h"
#include "os/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

namespace testsupport {

// The width and height of a PDF's first page, in points, from its "/MediaBox [0 0 w h]"; zeros
// when there is none.
inline std::pair<double, double> pdfPageSize(const std::string& path) {
    const std::string text = readBytes(path);
    const std::size_t box = text.find("/MediaBox");
    if (box == std::string::npos)
        return {0, 0};
    const std::size_t open = text.find('[', box);
    std::istringstream numbers(text.substr(open + 1, text.find(']', open) - open - 1));
    std::string x0, y0, width, height;
    numbers >> x0 >> y0 >> width >> height;
    return {os::parseDouble(width), os::parseDouble(height)};
}

// Whether pdftoppm runs; the tests that need it skip themselves without it, or fail where CI runs
// them (Judges.h).
inline bool hasPdftoppm() {
    return judgeIsThere(
        std::system("pdftoppm -v >/dev/null 2>&1") == 0,
        "pdftoppm (poppler-utils), the independent renderer this test checks with, is missing");
}

// The first page of the PDF as pdftoppm renders it at that many pixels an inch, through a PNG written
// beside it; nothing when pdftoppm fails or its image does not read.
inline std::optional<gfx::Image> pdfPageImage(const std::string& pdf, double pixelsPerInch) {
    const std::string page = pdf + "-page";
    const std::string command =
        "pdftoppm -png -r " + os::formatShortest(pixelsPerInch) + " -singlefile '" + pdf + "' '" + page + "'";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    const std::string bytes = readBytes(page + ".png");
    return gfx::readPng({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// Pixels of each strong colour, and every pixel that is not white paper.
struct Inks {
    int red = 0;
    int green = 0;
    int blue = 0;
    int nonWhite = 0;
};

inline Inks inksOf(const gfx::Image& image) {
    Inks inks;
    for (const gfx::Rgb& c : image.pixels) {
        inks.red += c.red - std::max(c.green, c.blue) > 80 ? 1 : 0;
        inks.green += c.green - std::max(c.red, c.blue) > 80 ? 1 : 0;
        inks.blue += c.blue - std::max(c.red, c.green) > 80 ? 1 : 0;
        inks.nonWhite += c.red < 250 || c.green < 250 || c.blue < 250 ? 1 : 0;
    }
    return inks;
}

} // namespace testsupport
