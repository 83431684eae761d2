// Writes the fuzz targets' seeds made in code, one folder per target under the folder given: each
// reader's input as the system's own writers make it, and the tests' own sample files.
//   fuzz_seeds <folder>

#include "FuzzSupport.h"
#include "KindsDrawing.h"

#include "cad/dxf/DxfFile.h"
#include "cad/entities/EntityListAccess.h"
#include "gfx/BmpFile.h"
#include "gfx/Dib.h"
#include "gfx/PngFile.h"
#include "office/Range.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "office/XlsxWriter.h"
#include "testing/ObjectsDrawing.h"
#include "toolkit/CLZSS.h"
#include "toolkit/CLZW.h"
#include "ui/dialog/DialogTemplate.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Set once by main before any seed writer runs; seedPath builds every path from it.
fs::path g_root;

// Creates the target's folder on each call, so writers need no setup of their own.
fs::path seedPath(const std::string& target, const std::string& name) {
    fs::create_directories(g_root / target);
    return g_root / target / name;
}

// Bytes needs data() and size(), which fits the byte vectors and the serialised dialog passed
// here.
template <class Bytes>
void writeSeed(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::ofstream(seedPath(target, name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Keeps the file's own name and replaces a copy left by an earlier run.
void copySeed(const std::string& target, const fs::path& file) {
    fs::copy_file(file, seedPath(target, file.filename().string()), fs::copy_options::overwrite_existing);
}

// A 7 by 5 image of 35 pixels whose colour index cycles from 1 to colours: with 5 the pixels run
// 1,2,3,4,5,1,...; with 40 they take 1 to 35 and none repeats.
gfx::Image sampleImage(int colours) {
    gfx::Image image{7, 5, {}};
    for (int i = 0; i < image.width * image.height; ++i)
        image.pixels.push_back(gfx::aciColor(1 + i % colours));
    return image;
}

// Saves an empty and a many-kinds drawing and writes the DXF text of the latter; objects.dxf is
// only written when addObjectsAndSpaces succeeds, and save results are dropped.
void drawingSeeds() {
    cad::Database empty;
    (void)empty.saveAs(seedPath("drawing_file", "empty.dwg").string());
    fuzz::KindsDrawing drawing;
    (void)drawing.db.saveAs(seedPath("drawing_file", "kinds.dwg").string());
    std::ofstream(seedPath("dxf", "kinds.dxf"), std::ios::binary) << cad::dxfText(drawing.db);
    cad::Database objects;
    if (testsupport::addObjectsAndSpaces(objects))
        std::ofstream(seedPath("dxf", "objects.dxf"), std::ios::binary) << cad::dxfText(objects);
}

void workbookSeeds() {
    const auto book = office::Workbook::create("Book1", 2);
    const auto sheet = book->worksheet(1);
    // Text, number and boolean cells plus a merged range, so the xlsx reader meets each kind of
    // content.
    sheet->cell(1, 1)->setValue(office::CellValue::text("名称"));
    sheet->cell(1, 2)->setValue(office::CellValue::number(1.5));
    sheet->cell(2, 1)->setValue(office::CellValue::boolean(true));
    sheet->range("A3", "B3")->merge(false);
    (void)office::writeXlsx(*book, seedPath("xlsx", "book.xlsx").string());
    copySeed("xls", fs::path(FUZZ_SOURCE_DIR) / "platform/office/tests/fixtures/legacy.xls");
}

void bitmapSeeds() {
    // The 4-bit image gets 5 colours and the 8- and 24-bit ones 40; each seed is written only when
    // its writer returns bytes.
    for (int bits : {4, 8, 24})
        if (const auto dib = gfx::writePackedDib(sampleImage(bits == 4 ? 5 : 40), bits))
            writeSeed("bitmap", "dib" + std::to_string(bits), *dib);
    if (const auto bmp = gfx::writeBmp(sampleImage(5)))
        writeSeed("bitmap", "small.bmp", *bmp);
    if (const auto png = gfx::writePng(sampleImage(40)))
        writeSeed("png", "small.png", *png);
}

void compressedSeeds() {
    const fs::path text = seedPath("lzw", "plain.txt");
    {
        std::ofstream out(text, std::ios::binary);
        for (int i = 0; i < 40; ++i)
            out << "layer 0, line " << i << ", abcabcabcabc\n";
    }
    (void)CLZW().compress(text.c_str(), seedPath("lzw", "plain.lzw").c_str());
    CLZSS().Encode(text.c_str(), seedPath("lzss", "plain.lzs").c_str());
    // Only the compressed seeds stay in the lzw and lzss folders.
    fs::remove(text);
}

void listSeeds() {
    fuzz::KindsDrawing drawing;
    for (std::size_t i = 0; i < drawing.entities.size(); ++i) {
        const cad::ResBufPtr list(cad::entityListOf(drawing.entities[i], {"*"}));
        // A kind whose entity list cannot be made gets no seed.
        if (!list)
            continue;
        // The target names the object by the first byte and reads the items after the -1 item.
        const auto where = std::find(drawing.objects.begin(), drawing.objects.end(), drawing.entities[i]);
        // The position is cast to a byte, and the target takes its first byte modulo the object
        // count, so the seed names the same entity there while the position is below 256 and the
        // target's drawing lists its objects in the same order.
        std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(where - drawing.objects.begin())};
        // Starts after the -1 item, since the target builds its own from the first byte.
        const std::vector<std::uint8_t> items = fuzz::encodeChain(list->rbnext, drawing.objects);
        bytes.insert(bytes.end(), items.begin(), items.end());
        writeSeed("entity_list", "kind" + std::to_string(i), bytes);
    }
    using cad::buildRbChain;
    // Filter lists built as pairs of group code and value: wildcard patterns, nested -4 groups,
    // relational operators, a -3 item with an application pattern and an RTDXF0 item.
    const std::vector<cad::ResBufPtr> filters = [] {
        std::vector<cad::ResBufPtr> chains;
        chains.emplace_back(buildRbChain({{0, std::string("*TEXT")}, {8, std::string("A`.B,0")}}));
        chains.emplace_back(buildRbChain({{-4, std::string("<OR")},
                                          {0, std::string("CIRCLE")},
                                          {-4, std::string("<AND")},
                                          {62, short{1}},
                                          {-4, std::string("<NOT")},
                                          {8, std::string("0")},
                                          {-4, std::string("NOT>")},
                                          {-4, std::string("AND>")},
                                          {-4, std::string("OR>")}}));
        chains.emplace_back(buildRbChain({{-4, std::string("<XOR")},
                                          {0, std::string("INSERT")},
                                          {-3, std::monostate{}},
                                          {1001, std::string("APP*")},
                                          {-4, std::string("XOR>")}}));
        chains.emplace_back(
            buildRbChain({{-4, std::string(">=")}, {40, 1.5}, {-4, std::string("&")}, {70, short{1}}}));
        chains.emplace_back(buildRbChain({{-4, std::string(">,<,*")}, {10, std::array<double, 3>{1, 2, 3}}}));
        chains.emplace_back(buildRbChain({{cad::RTDXF0, std::string("LINE,ARC")}, {370, std::int32_t{-1}}}));
        return chains;
    }();
    // Encoded with no ids, so any id item would decode as the null id.
    for (std::size_t i = 0; i < filters.size(); ++i)
        writeSeed("selection_filter", "filter" + std::to_string(i), fuzz::encodeChain(filters[i].get(), {}));
}

void dialogSeeds() {
    // Three controls, including one with an empty caption and a zero-size rectangle, and a caption
    // in non-ASCII text.
    const ui::DialogTemplate dialog{"Cable run",
                                    {10, 20, 300, 200},
                                    0x80000000u,
                                    {{1, ui::kButtonKind, "OK", {10, 150, 80, 170}, 0x10000u, false},
                                     {1001, ui::kEditKind, "名称", {10, 10, 200, 30}, 0, true},
                                     {1002, ui::kStaticKind, "", {0, 0, 0, 0}, 0, false}}};
    writeSeed("dialog", "dialog", ui::serializeDialogTemplate(dialog));
}

} // namespace

int main(int argc, char** argv) {
    // Any count other than one folder argument prints the usage and returns 2.
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <folder>\n";
        return 2;
    }
    g_root = argv[1];
    drawingSeeds();
    workbookSeeds();
    bitmapSeeds();
    compressedSeeds();
    listSeeds();
    dialogSeeds();
    // The script target's seed is the demo project's script, copied from the source tree.
    copySeed("script", fs::path(FUZZ_SOURCE_DIR) / "examples/demo/demo.scr");
    return 0;
}
