// Block pictures: kqmakebmp writes each block's preview icon as "blkbmp/NAME.bmp" when the library
// drawing is the working drawing; the picture dialog writes each block as its cell of the block view
// renders it, page by page, and says how it went.

#include "BlocksFixture.h"

#include "app/blocks/BlockPictures.h"
#include "app/blocks/DLGBMPOUT.h"

#include "cad/BlockTable.h"
#include "cad/ObjectPtr.h"
#include "cad/entities/Line.h"
#include "gfx/BmpFile.h"
#include "gfx/Dib.h"
#include "hostapp/session/ColorSettings.h"
#include "testing/Input.h"
#include "testing/TempFolder.h"
#include "ui/MessageBox.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::BlocksHost;
using testsupport::installation;
using testsupport::kBoxBlock;
using testsupport::kSpeakerBlock;
using testsupport::kUnconfiguredBlock;

const std::vector<std::string> kLibraryBlocks = {kBoxBlock, kSpeakerBlock, kUnconfiguredBlock};

class BlockPictures : public BlocksHost {
protected:
    static std::string picture(const std::string& block) {
        return installation().root.file("blkbmp/" + block + ".bmp");
    }
    static std::vector<std::uint8_t> bytesOf(const std::string& path) {
        const std::string text = testsupport::readBytes(path);
        return {text.begin(), text.end()};
    }
    static std::optional<gfx::Image> imageOf(const std::string& path) {
        const std::vector<std::uint8_t> bytes = bytesOf(path);
        return gfx::readBmp(bytes);
    }
    // The library's icon of the block, as the working drawing keeps it.
    static std::vector<std::uint8_t> iconOf(const std::string& block) {
        cad::ObjectPtr<cad::BlockTable> table(drawing().blockTableId(), cad::OpenMode::ForRead);
        cad::ObjectId id;
        table->getAt(block, id);
        cad::ObjectPtr<cad::BlockTableRecord> record(id, cad::OpenMode::ForRead);
        return record ? record->previewIcon() : std::vector<std::uint8_t>{};
    }
    // A library of the count of blocks "Bn", each a line of colour index n + 10 (past the colour
    // that draws black or white as the background asks).
    static void writeColouredLibrary(int count) {
        cad::Database library;
        for (int i = 0; i < count; ++i) {
            auto* line = new cad::Line({0, 0, 0}, {40, 30, 0});
            line->setColorIndex(i + 10);
            testsupport::addBlock(library, "B" + std::to_string(i), {line});
        }
        ASSERT_EQ(library.saveAs(libraryPath()), cad::Status::Ok);
    }
    static std::string lastMessage() {
        const auto& shown = ui::shownMessageBoxes();
        return shown.empty() ? std::string() : shown.back().text;
    }
    // Runs FMOutBmp, pressing "输出" the times given, then OK.
    static void exportPictures(int presses = 1) {
        std::string script;
        for (int i = 0; i < presses; ++i)
            script += "@dlg 200 click\n";
        testsupport::feed(script + "@dlg ok click\n");
        ui::clearShownMessageBoxes();
        FMOutBmp();
        testsupport::expectResourcesBalanced();
    }
};

// Whether the brightest pixel of the picture is a shade of the colour.
bool drawsInColour(const gfx::Image& image, const gfx::Rgb& colour) {
    const auto brightness = [](const gfx::Rgb& c) { return int{c.red} + c.green + c.blue; };
    const gfx::Rgb brightest = *std::max_element(
        image.pixels.begin(), image.pixels.end(),
        [&](const gfx::Rgb& a, const gfx::Rgb& b) { return brightness(a) < brightness(b); });
    const double shade = static_cast<double>(std::max({brightest.red, brightest.green, brightest.blue})) /
                         std::max({colour.red, colour.green, colour.blue});
    const auto near = [shade](int seen, int full) { return std::abs(seen - shade * full) <= 2; };
    return brightness(brightest) > 0 && near(brightest.red, colour.red) &&
           near(brightest.green, colour.green) && near(brightest.blue, colour.blue);
}

struct LibraryOpening {
    const char* what;
    // The library's copy opened, inside the project folder; its spelling as opened.
    const char* copy;
    const char* opened;
    bool writes;
};

const LibraryOpening kOpenings[] = {
    {"the library itself", "", "/ZARADODI.dwg", true},
    {"a lower-case name with an upper-case extension", "", "/zaradodi.DWG", true},
    {"backslashes and doubled separators", "", "\\\\ZARADODI.dwg", true},
    {"the same drawing in another folder", "other/ZARADODI.dwg", "/other/ZARADODI.dwg", false},
};

TEST_F(BlockPictures, KqmakebmpWritesEachIconOnlyInTheLibraryDrawing) {
    for (const LibraryOpening& opening : kOpenings) {
        SCOPED_TRACE(opening.what);
        std::filesystem::remove_all(installation().root.file("blkbmp"));
        if (*opening.copy) {
            std::filesystem::create_directories(installation().root.file("other"));
            std::filesystem::copy_file(libraryPath(), installation().root.file(opening.copy),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        cad::Document* document = nullptr;
        ASSERT_EQ(cad::DocumentManager::instance().openDocument(installation().root.path() + opening.opened,
                                                                &document),
                  cad::Status::Ok);
        testsupport::clearInput();
        kqmakebmp();
        // The picture folder was missing: it is made.
        for (const std::string& block : kLibraryBlocks) {
            EXPECT_EQ(std::filesystem::exists(picture(block)), opening.writes) << block;
            if (!opening.writes)
                continue;
            const std::vector<std::uint8_t> icon = iconOf(block);
            ASSERT_FALSE(icon.empty()) << block;
            const std::optional<gfx::Image> written = imageOf(picture(block));
            const std::optional<gfx::Image> expected = gfx::readPackedDib(icon);
            ASSERT_TRUE(written && expected) << block;
            EXPECT_EQ(written->width, expected->width) << block;
            EXPECT_TRUE(written->pixels == expected->pixels) << block;
        }
        EXPECT_EQ(shared::CommandLine::instance().transcript().find("没有"), std::string::npos);
        cad::DocumentManager::instance().closeDocument(document);
    }
}

TEST_F(BlockPictures, TheDialogWritesEveryBlockOfEveryPageFromItsOwnCell) {
    // 81 blocks: a page of 10 x 8 cells and one block on the second page.
    writeColouredLibrary(81);
    exportPictures(2);
    EXPECT_EQ(lastMessage(), "输出成功");
    EXPECT_EQ(ui::shownMessageBoxes().size(), 2u);
    for (int i = 0; i < 81; ++i) {
        const std::optional<gfx::Image> image = imageOf(picture("B" + std::to_string(i)));
        ASSERT_TRUE(image) << i;
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        // The block's own line, in its own colour (its edges blended into the background).
        EXPECT_TRUE(drawsInColour(*image, gfx::aciColor(i + 10))) << i;
    }
}

// Library blocks are drawn in colour 7, directly or through ByLayer on a layer of colour 7 or
// ByBlock: the view draws them in the contrast of the host's dark model space, so each picture shows
// its block, read back from its file.
TEST_F(BlockPictures, BlocksInColourSevenShowInTheContrastOfTheBackground) {
    const std::vector<std::string> blocks = {"SEVEN", "BYLAYER", "BYBLOCK", "LAYER0"};
    {
        cad::Database library;
        const cad::ObjectId white = testsupport::addLayer(library, {"W", 7});
        const auto line = [](int color) {
            auto* drawn = new cad::Line({0, 0, 0}, {40, 30, 0});
            drawn->setColorIndex(color);
            return drawn;
        };
        cad::Line* onWhite = line(cad::kColorByLayer);
        onWhite->setLayer(white);
        testsupport::addBlock(library, blocks[0], {line(7)});
        testsupport::addBlock(library, blocks[1], {onWhite});
        testsupport::addBlock(library, blocks[2], {line(cad::kColorByBlock)});
        testsupport::addBlock(library, blocks[3], {line(cad::kColorByLayer)});
        ASSERT_EQ(library.saveAs(libraryPath()), cad::Status::Ok);
    }
    // The host's black model space, and a white one a designer may choose.
    const struct {
        std::uint32_t setting;
        gfx::Rgb background;
    } screens[] = {{0x000000, {0, 0, 0}}, {0xFFFFFF, {255, 255, 255}}};
    const auto brightness = [](const gfx::Rgb& c) { return int{c.red} + c.green + c.blue; };
    for (const auto& screen : screens) {
        cad::ColorSettings colors;
        colors.modelBackground = screen.setting;
        cad::setCurrentColors(colors);
        exportPictures();
        EXPECT_EQ(lastMessage(), "输出成功");
        for (const std::string& block : blocks) {
            SCOPED_TRACE(block + " over " + std::to_string(screen.setting));
            const std::optional<gfx::Image> image = imageOf(picture(block));
            ASSERT_TRUE(image);
            EXPECT_EQ(image->at(0, 0), screen.background) << "the cell's background";
            // The line across the cell stands out from the background by more than half the range.
            const auto contrasting =
                std::count_if(image->pixels.begin(), image->pixels.end(), [&](const gfx::Rgb& c) {
                    return std::abs(brightness(c) - brightness(screen.background)) > 3 * 128;
                });
            EXPECT_GE(contrasting, 25);
        }
    }
}

TEST_F(BlockPictures, TheDialogSaysWhenNothingOrNotEverythingWasWritten) {
    exportPictures();
    EXPECT_EQ(lastMessage(), "输出成功");

    // The picture folder's place is taken by a file: no picture can be written.
    std::filesystem::remove_all(installation().root.file("blkbmp"));
    testsupport::writeBytes(installation().root.file("blkbmp"), "not a folder");
    exportPictures();
    EXPECT_EQ(lastMessage(), "无法写入文件:" + installation().root.path() + "/blkbmp/" + kBoxBlock + ".bmp");
    std::filesystem::remove(installation().root.file("blkbmp"));

    // A library without named blocks: nothing to write, and so all is written.
    ASSERT_EQ(cad::Database().saveAs(libraryPath()), cad::Status::Ok);
    exportPictures();
    EXPECT_EQ(lastMessage(), "输出成功");
    EXPECT_FALSE(std::filesystem::exists(installation().root.file("blkbmp")));

    std::filesystem::remove(libraryPath());
    exportPictures();
    EXPECT_EQ(lastMessage(), "没有找块文件");
}

} // namespace
